#pragma once
#include <utility>
#include <vector>

namespace rg {

// A list that entries join from initialisers of namespace-scope statics, each in the file
// that defines the entry: the component and record types, the record folders the content
// checker reads, the art generators. The list itself is a function-local static, so it exists
// before the first entry joins whatever order the files are initialised in. Read it once
// main() has started. `Tag` tells apart lists of the same entry type.
template <class Entry, class Tag = Entry>
class SelfRegistered {
public:
    static bool Add(Entry entry) {
        Items().push_back(std::move(entry));
        return true;
    }
    static std::vector<Entry>& Items() {
        static std::vector<Entry> items;
        return items;
    }
};

} // namespace rg

#define RG_SELF_REGISTERED_CAT_INNER(a, b) a##b
#define RG_SELF_REGISTERED_CAT(a, b) RG_SELF_REGISTERED_CAT_INNER(a, b)
// Runs `expression` (an Add) while the program starts: RG_SELF_REGISTER(List::Add(entry));
#define RG_SELF_REGISTER(expression)                                                                         \
    [[maybe_unused]] static const bool RG_SELF_REGISTERED_CAT(rgSelfRegistered, __LINE__) = (expression)
