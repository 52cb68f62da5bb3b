#pragma once
// Hands a link (the feedback mail) to the system. Only mailto:, http: and https: links are
// passed on; anything else is refused with a log line, so no other kind of URL handler can be
// launched through the app.

#include <functional>
#include <string>
#include <vector>

namespace pintalo {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the link was refused or the system could not open it (logged).
    bool open(const std::string& url);

    static bool allowed(const std::string& url);

protected:
    virtual bool openAllowed(const std::string& url) = 0;
};

// Opens links with the desktop's or device's handler, through SDL.
class SdlUrlOpener : public UrlOpener {
protected:
    bool openAllowed(const std::string& url) override;
};

// Headless runs: keeps every link and tells a listener (the app prints "url<TAB>LINK").
class RecordingUrlOpener : public UrlOpener {
public:
    const std::vector<std::string>& urls() const { return urls_; }
    void setListener(std::function<void(const std::string&)> listener) { listener_ = std::move(listener); }

protected:
    bool openAllowed(const std::string& url) override;

private:
    std::vector<std::string> urls_;
    std::function<void(const std::string&)> listener_;
};

}  // namespace pintalo
