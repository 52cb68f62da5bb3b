#include "shell/services/FeedbackMail.h"

#include "platform/services/links/PercentEncoding.h"

namespace pintalo::FeedbackMail {

std::string subject() { return "Feedback for Pintalo App Google Play"; }

std::string body(const std::string& appVersion) {
    std::string text;
    text += "Hello,";
    text += "\n\n";
    text += "Here's my feedback for this app: ";
    text += "\n\n\n\n";
    // The backspace (code 8) before the marker line is part of the mail's fixed layout.
    text += '\b';
    text += "----- DO NOT EDIT BELOW -----";
    text += "\n";
    text += "Pintalo App : ";
    text += appVersion;
    text += "\n";
    return text;
}

std::string link(const std::string& address, const std::string& appVersion) {
    return "mailto:" + address + "?subject=" + percentEncode(subject()) +
           "&body=" + percentEncode(body(appVersion));
}

}  // namespace pintalo::FeedbackMail
