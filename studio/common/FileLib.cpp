#include "studio/common/FileLib.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <filesystem>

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

// The full path of a file about to be written, its folders under the data folder made first.
std::string WritablePath(const std::string& shortPath) {
    const std::string path = FileLib::ConvertShortPathToFullPath(shortPath);
    engine::Files::CreateDirectories(std::filesystem::path(path).parent_path().string());
    return path;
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
        fullPath = WritablePath(shortPath);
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
    engine::Task<> write = engine::Files::WriteAllBytesAsync(fullPath, request->Data());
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
    return engine::Files::WriteAllBytesAtomic(WritablePath(shortPath), bytes);
}

engine::Task<> FileLib::SaveFileOnDiskAsync(const std::string& shortPath, Bytes bytes) {
    return engine::Files::WriteAllBytesAsync(WritablePath(shortPath), std::move(bytes));
}

std::optional<FileLib::Bytes> FileLib::LoadFileOnDisk(const std::string& shortPath) {
    const std::string path = ConvertShortPathToFullPath(shortPath);
    if (!engine::Files::Exists(path)) return std::nullopt;
    return engine::Files::ReadAllBytes(path);
}

engine::Task<std::optional<FileLib::Bytes>> FileLib::LoadFileOnDiskAsync(const std::string& shortPath) {
    const std::string path = ConvertShortPathToFullPath(shortPath);
    if (!engine::Files::Exists(path)) co_return std::nullopt;
    co_return co_await engine::Files::ReadAllBytesAsync(path);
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
