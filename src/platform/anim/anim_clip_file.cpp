/*
 * Reads an animation clip from JSON and checks it on the way, stopping at the first fault with a
 * message that names the place. read_clip takes the tracks and events first, because the default
 * length and the final range check depend on the latest time among them. The small readers return
 * false once the fault is noted in the AssetJson, and each caller passes that straight up. The two
 * public readers differ only in where the JSON comes from.
 */
#include "platform/anim/anim_clip_file.hpp"

#include <algorithm>

#include "platform/anim/asset_json.hpp"

namespace reef {

namespace {

constexpr std::string_view kVec3Key = "{\"t\": time, \"v\": [x, y, z]}";
constexpr std::string_view kRotationKey = "{\"t\": time, \"v\": [x, y, z] in degrees or [x, y, z, w]}";

// The key's time: finite, not negative, not before the previous key.
bool read_key_time(AssetJson& in, const nlohmann::json& key, float previous, float& out,
                   const std::string& where) {
  // Asked separately because number() accepts a missing member and leaves the value alone, as
  // read_clip's use of it for "length" shows.
  if (!key.contains("t")) return in.fail(where, "a key needs a time \"t\"");
  if (!in.number(key, "t", out, where)) return false;
  if (out < 0) return in.fail(member_path(where, "t"), "times start at 0");
  // Equal times pass: 0.4 after 0.4 is accepted, 0.3 after 0.4 is not.
  if (out < previous) return in.fail(member_path(where, "t"), "keys must run forward in time");
  return true;
}

bool read_vec3_keys(AssetJson& in, const nlohmann::json& j, std::vector<Vec3Key>& out,
                    const std::string& where) {
  if (!j.is_array()) return in.fail_expected(where, std::string("a list of ") + std::string(kVec3Key), j);
  // Starting at 0 lets the first key sit at time 0 or later.
  float previous = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = item_path(where, i);
    Vec3Key k;
    // The names given to object_with are not required members, so "t" and "v" each get their own
    // test for absence.
    if (!in.object_with(j[i], {"t", "v"}, at) || !read_key_time(in, j[i], previous, k.time, at)) return false;
    if (!j[i].contains("v")) return in.fail_expected(at, kVec3Key, j[i]);
    // Writes three floats starting at x, so x, y and z must lie next to each other in Vec3.
    if (!in.floats(j[i]["v"], &k.value.x, 3, member_path(at, "v"), "[x, y, z]")) return false;
    previous = k.time;
    out.push_back(k);
  }
  return true;
}

bool read_rotation_keys(AssetJson& in, const nlohmann::json& j, std::vector<QuatKey>& out,
                        const std::string& where) {
  if (!j.is_array()) return in.fail_expected(where, std::string("a list of ") + std::string(kRotationKey), j);
  float previous = 0;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string at = item_path(where, i);
    QuatKey k;
    if (!in.object_with(j[i], {"t", "v"}, at) || !read_key_time(in, j[i], previous, k.time, at)) return false;
    const auto* v = j[i].contains("v") ? &j[i]["v"] : nullptr;
    std::string v_at = member_path(at, "v");
    // The number of values picks the form: four are a quaternion, anything else is tried as Euler
    // degrees.
    if (v && v->is_array() && v->size() == 4) {
      float q[4];
      if (!in.floats(*v, q, 4, v_at, "[x, y, z, w]")) return false;
      // The sum is the squared length, so lengths below about 0.000001 are refused; normalizing
      // them would divide by almost nothing. A key of 0, 0, 0, 2 has the sum 4 and becomes 0, 0,
      // 0, 1.
      if (q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3] < 1e-12f)
        return in.fail(v_at, "a quaternion key must not be all zeros");
      k.value = Quat{q[0], q[1], q[2], q[3]}.normalized();
    } else {
      if (!v) return in.fail_expected(at, kRotationKey, j[i]);
      Vec3 e;
      // Lists of a wrong size arrive here too, which is why the message names both forms.
      if (!in.floats(*v, &e.x, 3, v_at, "[x, y, z] in degrees or [x, y, z, w]")) return false;
      k.value = Quat::euler(e);
    }
    previous = k.time;
    out.push_back(k);
  }
  return true;
}

// A channel missing from the file stays an empty list, which last_time has to allow for.
bool read_track(AssetJson& in, const nlohmann::json& j, AnimTrack& out, const std::string& where) {
  if (!in.object_with(j, {"path", "position", "rotation", "scale"}, where)) return false;
  if (!in.text(j, "path", out.path, where)) return false;
  if (j.contains("position") &&
      !read_vec3_keys(in, j["position"], out.position, member_path(where, "position")))
    return false;
  if (j.contains("rotation") &&
      !read_rotation_keys(in, j["rotation"], out.rotation, member_path(where, "rotation")))
    return false;
  if (j.contains("scale") && !read_vec3_keys(in, j["scale"], out.scale, member_path(where, "scale")))
    return false;
  return true;
}

// Event times are not compared with each other, so the file may list them in any order; read_clip
// sorts them.
bool read_event(AssetJson& in, const nlohmann::json& j, AnimEvent& out, const std::string& where) {
  if (!in.object_with(j, {"t", "op", "arg"}, where)) return false;
  if (!j.contains("t")) return in.fail(where, "an event needs a time \"t\"");
  if (!in.number(j, "t", out.time, where)) return false;
  if (out.time < 0) return in.fail(member_path(where, "t"), "times start at 0");
  if (!in.text(j, "op", out.op, where)) return false;
  if (out.op.empty()) return in.fail(where, "an event needs the name of an operation \"op\"");
  return !j.contains("arg") || in.arg(j["arg"], out.arg, member_path(where, "arg"));
}

// The last key of a channel is its latest, because the key readers refuse times that run backward.
// Events are all looked at, so their order does not matter here. A clip with neither gives 0.
float last_time(const AnimClip& clip) {
  float t = 0;
  for (const AnimTrack& track : clip.tracks) {
    if (!track.position.empty()) t = std::max(t, track.position.back().time);
    if (!track.rotation.empty()) t = std::max(t, track.rotation.back().time);
    if (!track.scale.empty()) t = std::max(t, track.scale.back().time);
  }
  for (const AnimEvent& e : clip.events) t = std::max(t, e.time);
  return t;
}

// On a fault the clip is left partly filled, so a caller must drop it when this returns false.
bool read_clip(AssetJson& in, const nlohmann::json& j, AnimClip& clip) {
  if (!in.object_with(j, {"name", "length", "wrap", "tracks", "events"}, "")) return false;
  if (!in.text(j, "name", clip.name, "")) return false;
  if (clip.name.empty()) return in.fail("", "a clip needs a \"name\"");
  std::string wrap;
  if (!in.text(j, "wrap", wrap, "")) return false;
  // A missing or empty "wrap" keeps the mode the clip was created with.
  if (!wrap.empty() && !parse_wrap_mode(wrap, clip.wrap))
    return in.fail("wrap", "expected one of \"once\" \"loop\" \"clamp\" \"ping-pong\", got \"" + wrap + "\"");

  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) return in.fail_expected("tracks", "a list of tracks", j["tracks"]);
    for (size_t i = 0; i < j["tracks"].size(); ++i) {
      AnimTrack track;
      if (!read_track(in, j["tracks"][i], track, item_path("tracks", i))) return false;
      // Two tracks that both leave out "path" clash as well, since both then stand for the empty
      // path.
      for (const AnimTrack& other : clip.tracks)
        if (other.path == track.path)
          return in.fail(item_path("tracks", i), "a second track for path \"" + track.path + "\"");
      clip.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) return in.fail_expected("events", "a list of events", j["events"]);
    for (size_t i = 0; i < j["events"].size(); ++i) {
      AnimEvent e;
      if (!read_event(in, j["events"][i], e, item_path("events", i))) return false;
      clip.events.push_back(std::move(e));
    }
    // A stable sort keeps events of the same time in file order: times 0.4, 0.1, 0.4 become 0.1
    // and then the two 0.4 events as listed.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
  }

  float latest = last_time(clip);
  // Set before the read, so it stays when the file gives no length. With the last key at 0.4, no
  // "length" gives 0.4, 0.8 gives 0.8, and 0.3 is refused below.
  clip.length = latest;
  if (!in.number(j, "length", clip.length, "")) return false;
  // A clip whose only keys are at time 0 has a default length of 0 and fails here unless the file
  // gives a length.
  if (clip.length < kMinClipLength)
    return in.fail("length", j.contains("length") ? "must be at least 0.001 seconds"
                                                  : "a clip without keys after time 0 needs a \"length\"");
  if (latest > clip.length) return in.fail("length", "keys and events must lie within the clip's length");
  return true;
}

}  // namespace

// Matches the exact lower-case spelling, so "Loop" is refused; out is written only on a match.
bool parse_wrap_mode(std::string_view text, WrapMode& out) {
  static constexpr std::pair<std::string_view, WrapMode> kNames[] = {{"once", WrapMode::Once},
                                                                     {"loop", WrapMode::Loop},
                                                                     {"clamp", WrapMode::Clamp},
                                                                     {"ping-pong", WrapMode::PingPong}};
  for (auto& [name, mode] : kNames)
    if (name == text) {
      out = mode;
      return true;
    }
  return false;
}

AnimClipRead parse_clip(std::string_view text, const std::string& label) {
  AssetJson in(label);
  nlohmann::json j;
  auto clip = std::make_shared<AnimClip>();
  clip->source = label;
  // read_clip runs only on text that parsed. The clip is filled while still writable and handed
  // out as const; on a fault the half-read one is released.
  if (in.parse_text(text, j) && read_clip(in, j, *clip)) return {std::move(clip), {}};
  return {nullptr, in.error()};
}

// Messages and the clip's source carry the label, not the path that is opened.
AnimClipRead read_clip_file(const std::filesystem::path& file, const std::string& label) {
  AssetJson in(label);
  nlohmann::json j;
  auto clip = std::make_shared<AnimClip>();
  clip->source = label;
  if (in.parse_file(file, j) && read_clip(in, j, *clip)) return {std::move(clip), {}};
  return {nullptr, in.error()};
}

}  // namespace reef
