/*
 * Splits opening a link in two: open() applies the checks of allowed(), and a subclass's
 * openAllowed() then does the work, so each subclass gets only links that passed.
 */
#include "platform/services/links/UrlOpener.h"

#include <SDL.h>

#include <cctype>

#include "platform/log/Log.h"

namespace pintalo {

bool UrlOpener::allowed(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = url.substr(0, colon);
    // Lower-cased so that "HTTPS:" matches too; tolower needs a value in unsigned char range.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "mailto" && scheme != "http" && scheme != "https") return false;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return false;  // control characters have no place in a link
    }
    // Something must follow the colon: in "mailto:" it is at 6 and the size is 7, so the link is
    // refused.
    return colon + 1 < url.size();
}

bool UrlOpener::open(const std::string& url) {
    if (!allowed(url)) {
        std::string shown = url.substr(0, 200);
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';  // keep the log line one line
        }
        log::debug("url: refusing to open \"" + shown + "\"");
        return false;
    }
    return openAllowed(url);
}

bool SdlUrlOpener::openAllowed(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::debug(std::string("url: cannot open link (") + SDL_GetError() + ")");
        return false;
    }
    return true;
}

bool RecordingUrlOpener::openAllowed(const std::string& url) {
    urls_.push_back(url);
    // The link is already in urls() when the listener runs.
    if (listener_) listener_(url);
    return true;
}

}  // namespace pintalo
