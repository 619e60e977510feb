#include "studio/common/FileLib.h"

#include "engine/async/Worker.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace Kelu::Common {

namespace {

// Sends the request and reports its progress every frame (the first at once) until it is done.
engine::Routine Transfer(std::shared_ptr<engine::WebRequest> request, FileLib::OnProgress onProgress) {
    request->SendWebRequest();
    while (!request->IsDone()) {
        if (onProgress) onProgress(request->DownloadProgress());
        co_await engine::WaitForNextFrame{};
    }
}

bool Succeeded(const engine::WebRequest& request) {
    if (request.Result() == engine::WebRequestResult::Success) return true;
    engine::Debug::LogError("Error: " + request.Error());
    return false;
}

std::shared_ptr<engine::Sprite> WholeTextureSprite(std::shared_ptr<engine::Texture2D> texture) {
    const engine::Rect rect{0, 0, static_cast<float>(texture->Width()),
                            static_cast<float>(texture->Height())};
    return engine::Sprite::Create(std::move(texture), rect, {0, 0});
}

// A saved download is a video at most; anything larger is no file of the game's.
constexpr size_t MaxFileBytes = 1024 * 1024 * 1024;

// Writes the file beneath the data folder, its folders made first: no symlink inside the folder may
// lead the write, or a new folder, out of it. Throws std::system_error saying why it failed. Runs on a
// worker too, so it is handed the folder rather than ask for it.
void WriteBeneath(const std::string& folder, const std::string& shortPath, const FileLib::Bytes& bytes) {
    std::string reason;
    if (!engine::Files::CreateFoldersBeneath(folder, std::filesystem::path(shortPath).parent_path().string(),
                                             reason) ||
        !engine::Files::WriteAtomicBeneath(folder, shortPath, bytes, reason))
        throw std::system_error(errno, std::generic_category(),
                                "could not write " + shortPath + ": " + reason);
}

// Nothing when the file does not exist, nor when it is no file to read (out of the data folder, a FIFO,
// a device) or cannot be read; `why` then says so.
std::optional<FileLib::Bytes> ReadBeneath(const std::string& folder, const std::string& shortPath,
                                          std::string& why) {
    auto file = engine::Files::ReadBeneath(folder, shortPath, MaxFileBytes);
    if (file) return std::move(file.bytes);
    if (file.status != engine::Files::ReadStatus::Missing)
        why = shortPath + " cannot be read (" + file.reason + ")";
    return std::nullopt;
}

// The data folder, once the short path is known to stay in it (else engine::ArgumentException).
std::string DataFolderFor(const std::string& shortPath) {
    FileLib::ConvertShortPathToFullPath(shortPath);
    return engine::Application::PersistentDataPath();
}

// Reads and writes of one file run in the order they were issued, so a later save always wins.
std::string FileOrderKey(const std::string& shortPath) {
    return engine::Files::WorkOrderKey(engine::Files::Join(DataFolderFor(shortPath), shortPath));
}

} // namespace

std::string FileLib::ConvertShortPathToFullPath(const std::string& shortPath) {
    const std::filesystem::path path(shortPath);
    if (path.is_absolute()) throw engine::ArgumentException("The short path must be relative: " + shortPath);
    for (const auto& part : path)
        if (part == "..")
            throw engine::ArgumentException("The short path must stay in the data folder: " + shortPath);
    return engine::Application::PersistentDataPath() + "/" + shortPath;
}

engine::RoutineHandle FileLib::DownloadText(engine::Behaviour& host, const std::string& URL,
                                            OnText onComplete, OnProgress onProgress) {
    return host.StartRoutine(DownloadTextIE(URL, std::move(onComplete), std::move(onProgress)));
}

engine::RoutineHandle FileLib::DownloadTexture(engine::Behaviour& host, const std::string& imageURL,
                                               OnSprite onComplete, OnProgress onProgress) {
    return host.StartRoutine(DownloadTextureIE(imageURL, std::move(onComplete), std::move(onProgress)));
}

engine::RoutineHandle FileLib::DownloadAndSaveVideo(engine::Behaviour& host, const std::string& videoURL,
                                                    const std::string& shortPath, OnText onComplete,
                                                    OnProgress onProgress) {
    return host.StartRoutine(
        DownloadAndSaveVideoIE(videoURL, shortPath, std::move(onComplete), std::move(onProgress)));
}

engine::Routine FileLib::DownloadTextIE(std::string URL, OnText onComplete, OnProgress onProgress) {
    auto request = engine::WebRequest::Get(std::move(URL));
    co_await Transfer(request, std::move(onProgress));
    const bool ok = Succeeded(*request);
    if (onComplete) onComplete(ok, ok ? std::optional<std::string>(request->Text()) : std::nullopt);
}

engine::Routine FileLib::DownloadTextureIE(std::string imageURL, OnSprite onComplete, OnProgress onProgress) {
    auto request = engine::WebRequest::GetTexture(std::move(imageURL));
    co_await Transfer(request, std::move(onProgress));
    const bool ok = Succeeded(*request);
    if (onComplete) onComplete(ok, ok ? WholeTextureSprite(request->Texture()) : nullptr);
}

engine::Routine FileLib::DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath,
                                                OnText onComplete, OnProgress onProgress) {
    std::string fullPath;
    try {
        fullPath = ConvertShortPathToFullPath(shortPath);
    } catch (const engine::ArgumentException& e) {
        engine::Debug::LogError(std::string("Error: ") + e.what());
        if (onComplete) onComplete(false, std::nullopt);
        co_return;
    }
    auto request = engine::WebRequest::Get(std::move(videoURL));
    co_await Transfer(request, std::move(onProgress));
    if (!Succeeded(*request)) {
        if (onComplete) onComplete(false, std::nullopt);
        co_return;
    }
    engine::Task<> write = SaveFileOnDiskAsync(shortPath, request->Data());
    co_await engine::WaitUntil([&write] { return write.IsDone(); });
    bool written = true;
    try {
        write.Result();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Error: ") + e.what());
        written = false;
    }
    if (onComplete) onComplete(written, written ? std::optional<std::string>(fullPath) : std::nullopt);
}

bool FileLib::SaveFileOnDisk(const std::string& shortPath, const Bytes& bytes) {
    const std::string folder = DataFolderFor(shortPath);
    try {
        WriteBeneath(folder, shortPath, bytes);
        return true;
    } catch (const std::system_error& e) {
        engine::Debug::LogError(std::string("Error: ") + e.what());
        return false;
    }
}

engine::Task<> FileLib::SaveFileOnDiskAsync(const std::string& shortPath, Bytes bytes) {
    return engine::RunOnWorker<void>([folder = DataFolderFor(shortPath), shortPath,
                                      bytes = std::move(bytes)] { WriteBeneath(folder, shortPath, bytes); },
                                     FileOrderKey(shortPath));
}

std::optional<FileLib::Bytes> FileLib::LoadFileOnDisk(const std::string& shortPath) {
    std::string why;
    auto bytes = ReadBeneath(DataFolderFor(shortPath), shortPath, why);
    if (!why.empty()) engine::Debug::LogError("Error: " + why);
    return bytes;
}

engine::Task<std::optional<FileLib::Bytes>> FileLib::LoadFileOnDiskAsync(const std::string& shortPath) {
    const std::string folder = DataFolderFor(shortPath);
    // A missing file answers at once, as there is nothing to wait for.
    if (!engine::Files::Exists(engine::Files::Join(folder, shortPath))) co_return std::nullopt;
    co_return co_await engine::RunOnWorker<std::optional<Bytes>>(
        [folder, path = shortPath] {
            std::string why;
            auto bytes = ReadBeneath(folder, path, why);
            if (!why.empty()) throw std::system_error(EINVAL, std::generic_category(), why);
            return bytes;
        },
        FileOrderKey(shortPath));
}

FileLib::Bytes FileLib::ConvertSpriteToBytes(const engine::Sprite& sp) {
    return engine::ImageConversion::EncodeToPNG(*sp.GetTexture());
}

std::shared_ptr<engine::Sprite> FileLib::ConvertBytesToSprite(const Bytes& bytes) {
    std::string error;
    auto texture = engine::ImageConversion::LoadImage(bytes, error);
    if (!texture) return nullptr;
    texture->SetFilterMode(engine::FilterMode::Trilinear);
    return WholeTextureSprite(std::move(texture));
}

} // namespace Kelu::Common
