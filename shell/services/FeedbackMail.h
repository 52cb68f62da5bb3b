#pragma once
// The feedback mail that "No, Give Feedback" opens: a fixed subject, a body with room for the
// child's (or parent's) words above a block that names the app's version, and the mailto
// link that carries both, percent-encoded.

#include <string>

namespace pintalo::FeedbackMail {

std::string subject();
std::string body(const std::string& appVersion);
// "mailto:ADDRESS?subject=…&body=…" with subject and body percent-encoded.
std::string link(const std::string& address, const std::string& appVersion);

}  // namespace pintalo::FeedbackMail
