#pragma once
// Glue for Recast's C-style objects: owners that free them, and a context that sends Recast's
// warnings and errors to our log, tagged with the mesh being built.
#include <Recast.h>

#include <memory>
#include <string>

#include "platform/base/log.hpp"

namespace reef {

class NavRecastContext : public rcContext {
 public:
  NavRecastContext(Log& log, const std::string& key) : rcContext(true), log_(log), key_(key) {
    enableTimer(false);
  }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    std::string_view text(msg, static_cast<size_t>(len > 0 ? len : 0));
    if (category == RC_LOG_ERROR) log_.error("nav mesh '{}': recast: {}", key_, text);
    if (category == RC_LOG_WARNING) log_.warn("nav mesh '{}': recast: {}", key_, text);
  }

 private:
  Log& log_;
  const std::string& key_;
};

struct RcFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, RcFree>;

}  // namespace reef
