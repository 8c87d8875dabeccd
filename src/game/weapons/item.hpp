#pragma once
#include <string>

namespace rg {
class AudioClip;
class Sprite;
} // namespace rg

namespace game {

// Everything the shop lists: weapons, abilities, ability levels and bullet types.
class IItem {
public:
    virtual ~IItem() = default;
    // Picture shown in the store and inventory lists; may be null.
    virtual const rg::Sprite* ShopPreview() const = 0;
    // Price in the currency the store charges for this kind of item.
    virtual int Cost() const = 0;
    // Rich-text description for the item's info panel.
    virtual std::string Description() const = 0;
    virtual std::string Name() const = 0;
    // Whether the current save slot owns the item.
    virtual bool IsBought() const = 0;
    virtual void SetIsBought(bool bought) = 0;
};

// Something with a sound of its own (a weapon's shot, a level's music). Nothing calls
// through it; it names the member the classes share.
class ISound {
public:
    virtual ~ISound() = default;
    virtual const rg::AudioClip* UseSound() const = 0;
};

} // namespace game
