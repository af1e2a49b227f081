/*
 * Finds the AdvertService that the engine wiring registered on the Runtime.
 */
#include "platform/host/advert_service.hpp"

#include "platform/runtime/runtime.hpp"

namespace reef {

AdvertService* advert_service(Runtime& rt) { return rt.service<AdvertService>(); }

}  // namespace reef
