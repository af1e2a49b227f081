// Contact pairs and the enter / leave events made from them.
//
// After collision detection every manifold with contact points is a touching pair. A new pair must
// really touch (no gap for triggers, a few millimetres for solids, where Bullet keeps points a little
// ahead of contact); a known pair lasts while Bullet keeps any point, so resting bodies that jitter do
// not flicker. Sorted by key, this step's pairs are merged against the last step's.
#include <algorithm>

#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/world.hpp"

namespace reef::bullet {
namespace {

constexpr float kSolidTouch = 0.005f;

uint64_t pair_key(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
}
uint32_t low_of(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
uint32_t high_of(uint64_t key) { return static_cast<uint32_t>(key); }

bool by_key(const Pair& a, const Pair& b) { return a.key < b.key; }

}  // namespace

ContactEvent BulletPhysics::make_event(ContactKind kind, uint32_t low, uint32_t high) const {
  uint32_t a = low, b = high;
  bool trigger_kind = kind == ContactKind::TriggerEnter || kind == ContactKind::TriggerLeave;
  if (trigger_kind && !entry(low).trigger) std::swap(a, b);
  ContactEvent event;
  event.kind = kind;
  event.a = id_of(a);
  event.b = id_of(b);
  event.a_user = entry(a).user;
  event.b_user = entry(b).user;
  return event;
}

void BulletPhysics::end_pairs(uint32_t index) {
  std::erase_if(pairs_, [&](const Pair& p) {
    if (low_of(p.key) != index && high_of(p.key) != index) return false;
    pending_events_.push_back(make_event(p.trigger ? ContactKind::TriggerLeave : ContactKind::CollisionLeave,
                                         low_of(p.key), high_of(p.key)));
    return true;
  });
}

void BulletPhysics::collect_contacts() {
  next_pairs_.clear();
  btDispatcher& dispatcher = world_->dispatcher;
  for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    if (m->getNumContacts() == 0) continue;
    auto a = static_cast<uint32_t>(m->getBody0()->getUserIndex());
    auto b = static_cast<uint32_t>(m->getBody1()->getUserIndex());
    Pair pair{pair_key(a, b), entry(a).trigger || entry(b).trigger, m};
    if (!std::binary_search(pairs_.begin(), pairs_.end(), pair, by_key)) {
      float nearest = m->getContactPoint(0).getDistance();
      for (int p = 1; p < m->getNumContacts(); ++p)
        nearest = std::min(nearest, m->getContactPoint(p).getDistance());
      if (nearest > (pair.trigger ? 0.0f : kSolidTouch)) continue;
    }
    next_pairs_.push_back(pair);
  }
  std::sort(next_pairs_.begin(), next_pairs_.end(), by_key);
  next_pairs_.erase(std::unique(next_pairs_.begin(), next_pairs_.end(),
                                [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                    next_pairs_.end());

  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < next_pairs_.size()) {
    if (j == next_pairs_.size() || (i < pairs_.size() && pairs_[i].key < next_pairs_[j].key)) {
      const Pair& gone = pairs_[i++];
      events_.push_back(make_event(gone.trigger ? ContactKind::TriggerLeave : ContactKind::CollisionLeave,
                                   low_of(gone.key), high_of(gone.key)));
    } else if (i == pairs_.size() || next_pairs_[j].key < pairs_[i].key) {
      const Pair& fresh = next_pairs_[j++];
      ContactEvent event = make_event(fresh.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter,
                                      low_of(fresh.key), high_of(fresh.key));
      if (!fresh.trigger) {
        // Bullet's normal points from body 1 toward body 0; ours from b toward a (a is the lower index).
        const btPersistentManifold* m = fresh.manifold;
        int deepest = 0;
        for (int p = 1; p < m->getNumContacts(); ++p)
          if (m->getContactPoint(p).getDistance() < m->getContactPoint(deepest).getDistance()) deepest = p;
        const btManifoldPoint& point = m->getContactPoint(deepest);
        bool a_is_body0 = static_cast<uint32_t>(m->getBody0()->getUserIndex()) == low_of(fresh.key);
        event.point = to_reef((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
        event.normal = to_reef(a_is_body0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB);
      }
      events_.push_back(event);
    } else {
      ++i;
      ++j;
    }
  }
  for (Pair& p : next_pairs_) p.manifold = nullptr;
  pairs_.swap(next_pairs_);
}

}  // namespace reef::bullet
