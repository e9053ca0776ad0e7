// sounds.cpp — sound and media files played through the system's multimedia calls.
#include "files/files.h"

#include "detail.h"
#include "host/host.h"

#include <mmsystem.h>

namespace quenwick {

using namespace files_internal;

namespace {

using SoundCall = std::function<void(const std::string&, unsigned)>;
using MediaCall = std::function<void(const std::string&)>;

SoundCall& SoundHook() { static SoundCall hook; return hook; }
MediaCall& MediaHook() { static MediaCall hook; return hook; }

// What the calls return is not looked at: a sound that cannot play is silence.
void CallPlaySound(const std::string& path, unsigned flags) {
    if (SoundHook()) {
        SoundHook()(path, flags);
        return;
    }
    ::sndPlaySoundA(path.c_str(), flags);
}

void CallMediaCommand(const std::string& command) {
    if (MediaHook()) {
        MediaHook()(command);
        return;
    }
    // The reply buffer is never filled: its length is given as 0.
    char reply[] = "0";
    ::mciSendStringA(command.c_str(), reply, 0, nullptr);
}

void SendMediaCommand(const char* verb, const std::wstring& path) {
    if (!FileExists(path)) return;
    if (const std::optional<std::string> command = MediaCommand(verb, path)) {
        CallMediaCommand(*command);
    }
}

}  // namespace

std::optional<std::string> files_internal::MediaCommand(const char* verb, const std::wstring& path) {
    // Looked for in the ANSI text that the media interface parses. A path the code page
    // cannot carry (its missing characters become "?", never a look-alike such as a
    // quote) could not name its file, and is refused as well.
    if (!SurvivesAnsi(path)) return std::nullopt;
    const std::string ansi = ToAnsi(path);
    if (ansi.find('"') != std::string::npos) return std::nullopt;
    return std::string(verb) + " \"" + ansi + "\"";
}

void PlaySoundFile(const std::wstring& path) {
    if (!FileExists(path)) return;
    // In the background, and silence rather than the default sound when it cannot play.
    CallPlaySound(ToAnsi(path), SND_ASYNC | SND_NODEFAULT);
}

void PlayMediaFile(const std::wstring& path) { SendMediaCommand("play", path); }

void StopMediaFile(const std::wstring& path) { SendMediaCommand("stop", path); }

void SetPlaySoundCall(std::function<void(const std::string& path, unsigned flags)> call) {
    SoundHook() = std::move(call);
}

void SetMediaCommandCall(std::function<void(const std::string& command)> call) {
    MediaHook() = std::move(call);
}

}  // namespace quenwick
