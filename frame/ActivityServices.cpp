/*
 * Gathers the parts of the platform an activity may use, so activities never hold the platform
 * itself.
 */
#include "frame/ActivityServices.h"

#include "platform/backend/Platform.h"

namespace pintalo {

// Only addresses are kept, so the platform must outlive this object; the advert answer alone is
// copied, once, here.
ActivityServices::ActivityServices(Platform& platform)
    : stage_(&platform.stage()),
      scheduler_(&platform.scheduler()),
      tweens_(&platform.tweens()),
      input_(&platform.input()),
      symbols_(&platform.symbols()),
      assets_(&platform.assets()),
      files_(&platform.files()),
      sound_(&platform.sound()),
      stores_(&platform.stores()),
      device_(&platform.device()),
      random_(&platform.random()),
      pictures_(&platform.pictures()),
      rewardedAdverts_(platform.rewardedAdverts()) {}

}  // namespace pintalo
