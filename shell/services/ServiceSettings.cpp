#include "shell/services/ServiceSettings.h"

// The build defines these (CMakeLists.txt); the defaults are there, in one place.
#ifndef PINTALO_STORE_ID
#error "PINTALO_STORE_ID is set by the build"
#endif
#ifndef PINTALO_APP_ID
#error "PINTALO_APP_ID is set by the build"
#endif
#ifndef PINTALO_FEEDBACK_ADDRESS
#error "PINTALO_FEEDBACK_ADDRESS is set by the build"
#endif

namespace pintalo::ServiceSettings {

const char* storeIdentifier() { return PINTALO_STORE_ID; }

const char* desktopAppId() { return PINTALO_APP_ID; }

const char* feedbackAddress() { return PINTALO_FEEDBACK_ADDRESS; }

const char* analyticsApiKey() {
#ifdef PINTALO_ANALYTICS_KEY
    return PINTALO_ANALYTICS_KEY;
#else
    return "";
#endif
}

}  // namespace pintalo::ServiceSettings
