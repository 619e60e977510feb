#pragma once
// Downloads of text, images and files over HTTP, and whole-file reads and writes in the app's
// persistent data folder. Downloads run as routines on a host component (they end with its object)
// and report failure only through their callback and one "Error: " log line.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kelu::Common {

class FileLib {
public:
    using Bytes = std::vector<uint8_t>;
    using OnProgress = std::function<void(float)>;
    using OnText = std::function<void(bool, std::optional<std::string>)>;
    using OnSprite = std::function<void(bool, std::shared_ptr<engine::Sprite>)>;

    // Only a successful transfer counts: any other result (an error status, an unreachable host, a
    // refused scheme) calls onComplete(false, nothing).
    static engine::RoutineHandle DownloadText(engine::Behaviour& host, const std::string& URL,
                                              OnText onComplete, OnProgress onProgress = nullptr);
    // A body that does not decode as PNG or JPEG fails like a failed transfer.
    static engine::RoutineHandle DownloadTexture(engine::Behaviour& host, const std::string& imageURL,
                                                 OnSprite onComplete, OnProgress onProgress = nullptr);
    // Writes the body to shortPath under the data folder and reports the full path once written; a
    // failed download, a refused path or a failed write reports failure.
    static engine::RoutineHandle DownloadAndSaveVideo(engine::Behaviour& host, const std::string& videoURL,
                                                      const std::string& shortPath, OnText onComplete,
                                                      OnProgress onProgress = nullptr);
    static engine::Routine DownloadTextIE(std::string URL, OnText onComplete,
                                          OnProgress onProgress = nullptr);
    static engine::Routine DownloadTextureIE(std::string imageURL, OnSprite onComplete,
                                             OnProgress onProgress = nullptr);
    static engine::Routine DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath,
                                                  OnText onComplete, OnProgress onProgress = nullptr);

    // The data folder, "/", shortPath. A short path that is absolute or has a ".." part could leave
    // the data folder: it throws engine::ArgumentException. The files below are read and written
    // beneath the data folder, so that a symlink inside it cannot lead out of it either.
    static std::string ConvertShortPathToFullPath(const std::string& shortPath);
    // Creates or replaces the file; false when it could not be written.
    static bool SaveFileOnDisk(const std::string& shortPath, const Bytes& bytes);
    static engine::Task<> SaveFileOnDiskAsync(const std::string& shortPath, Bytes bytes);
    // Nothing when the file does not exist.
    static std::optional<Bytes> LoadFileOnDisk(const std::string& shortPath);
    // A task that completes with nothing when the file does not exist.
    static engine::Task<std::optional<Bytes>> LoadFileOnDiskAsync(const std::string& shortPath);

    // The sprite's whole texture as PNG.
    static Bytes ConvertSpriteToBytes(const engine::Sprite& sp);
    // PNG or JPEG bytes as a sprite of the whole new texture, pivot at its bottom-left corner, with
    // trilinear filtering; null when the bytes do not decode.
    static std::shared_ptr<engine::Sprite> ConvertBytesToSprite(const Bytes& bytes);
};

} // namespace Kelu::Common
