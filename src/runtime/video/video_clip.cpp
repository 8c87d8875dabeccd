/*
 * Builds a VideoClip from a content path in one of two ways, chosen by the path's ending. A video
 * file is read whole, opened as a stream and given one picture that its frames share; another path
 * is parsed as JSON whose sprites and sound are fetched through Assets. A failure gives null with
 * the reason in `error`.
 */
#include "runtime/video/video_clip.hpp"

#include "runtime/audio/audio_clip.hpp"
#include "runtime/render/dynamic_images.hpp"

namespace rg {

// Compares the ending with case kept, so "x.OGV" is not a video file. The path must be longer than
// the extension: ".ogv" alone does not count.
bool VideoClip::IsVideoFile(const std::string& path) {
    for (const char* ext : {".ogv", ".webm", ".mkv", ".mp4"}) {
        const std::string e(ext);
        if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

namespace {

std::unique_ptr<VideoClip> LoadVideoFile(Assets& assets, const std::string& path, std::string& error) {
    std::string bytes;
    if (!assets.ReadText(path, bytes)) {
        error = path + ": no such video file";
        return nullptr;
    }
    auto clip = std::make_unique<VideoClip>();
    std::string why;
    clip->stream = OpenVideoStream(bytes, why);
    if (!clip->stream) {
        error = path + ": " + why;
        return nullptr;
    }
    clip->fps = float(clip->stream->FrameRate());
    const glm::ivec2 size = clip->stream->Size();
    // VideoPlayer::ShowFrame looks up the dynamic image by this name, so it has to differ from
    // clip to clip; the path sees to that.
    clip->picture.image = std::string(DynamicImages::kPrefix) + path;
    clip->picture.rect = {0, 0, size.x, size.y};
    clip->picture.imageSize = size;
    // The sound track plays as one clip beside the pictures; a file without one is silent.
    std::string wav, soundWhy;
    AudioClipInfo info;
    // `bytes` is still needed here, which is why OpenVideoStream was given a copy. A failure of
    // either call leaves `sound` null and drops soundWhy, and the clip still loads.
    if (DecodeSoundTrack(bytes, wav, soundWhy) && ReadAudioClipInfo(wav, info, soundWhy))
        clip->sound = assets.Add(path + "#sound", std::make_unique<AudioClip>(info, std::move(wav)));
    return clip;
}

} // namespace

std::unique_ptr<VideoClip> AssetLoader<VideoClip>::Load(Assets& assets, const std::string& path,
                                                        std::string& error) {
    if (VideoClip::IsVideoFile(path)) return LoadVideoFile(assets, path, error);
    nlohmann::json doc;
    if (!assets.ReadJson(path, doc, error)) return nullptr;
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return nullptr;
    };
    if (!doc.is_object()) return fail("a video is an object with \"fps\" and \"frames\"");
    auto clip = std::make_unique<VideoClip>();
    if (!doc.contains("fps") || !doc["fps"].is_number() || doc["fps"].get<float>() <= 0)
        return fail("\"fps\" must be a number above 0");
    clip->fps = doc["fps"].get<float>();
    if (!doc.contains("frames") || !doc["frames"].is_array() || doc["frames"].empty())
        return fail("\"frames\" must be a list of sprite paths");
    // One bad entry fails the whole clip, so `frames` holds no null and its indices match the list
    // in the file.
    for (const auto& f : doc["frames"]) {
        if (!f.is_string()) return fail("\"frames\" must hold sprite paths");
        std::string why;
        const Sprite* s = assets.Get<Sprite>(f.get<std::string>(), &why);
        if (!s) return fail("frame '" + f.get<std::string>() + "': " + why);
        clip->frames.push_back(s);
    }
    // A null "sound" counts as none. A sound that is named but does not load fails the clip,
    // unlike the track of a video file.
    if (doc.contains("sound") && !doc["sound"].is_null()) {
        if (!doc["sound"].is_string()) return fail("\"sound\" must be a sound path");
        std::string why;
        clip->sound = assets.Get<AudioClip>(doc["sound"].get<std::string>(), &why);
        if (!clip->sound) return fail("sound: " + why);
    }
    return clip;
}

} // namespace rg
