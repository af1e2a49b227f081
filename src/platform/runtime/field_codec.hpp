#pragma once
// Reading and writing component fields from scene data. One FieldCodec per field type: `load`
// reads JSON into the field or reports a fault through the context; `save` gives it back (the
// inspector shows it); `expected` names the kind for messages.
//
// Plain records (a struct with `static void declare(RecordBuilder<R>&)`), enumerations (with an
// ADL-visible `reef_enum_names(E)` returning their names), vectors, Refs and asset paths are
// covered here; a service adds codecs for its own asset types.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/field_context.hpp"
#include "platform/runtime/handle.hpp"

namespace reef {

template <class F, class = void>
struct FieldCodec;

// The double that prints as the float's shortest text (0.1f shows as 0.1, not 0.100000001490116).
double float_for_text(float v);

std::string registered_type_name(const std::type_info& t);
// Finds a component of a type satisfying `accept` on `object`.
Component* find_component_where(SceneObject& object, const std::function<bool(Component*)>& accept);

template <>
struct FieldCodec<bool> {
  static std::string expected() { return "true or false"; }
  static bool load(bool& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_boolean()) return ctx.fault(expected(), j), false;
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json save(const bool& v) { return v; }
};

// The value of a whole number that fits an int; nothing for any other value. Numbers above the
// int64 range arrive unsigned and must not wrap.
std::optional<int> json_int(const nlohmann::json& j);

template <>
struct FieldCodec<int> {
  static std::string expected() { return "a whole number"; }
  static bool load(int& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number_integer()) return ctx.fault(expected(), j), false;
    std::optional<int> v = json_int(j);
    if (!v) return ctx.fault("a whole number within the int range", j), false;
    out = *v;
    return true;
  }
  static nlohmann::json save(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
  static std::string expected() { return "a number"; }
  static bool load(float& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_number()) return ctx.fault(expected(), j), false;
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      return ctx.fault("a finite number", j), false;
    out = static_cast<float>(v);
    return true;
  }
  static nlohmann::json save(const float& v) { return float_for_text(v); }
};

template <>
struct FieldCodec<std::string> {
  static std::string expected() { return "a text"; }
  static bool load(std::string& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_string()) return ctx.fault(expected(), j), false;
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json save(const std::string& v) { return v; }
};

// Fixed-size arrays of numbers: Vec2, Vec3, Color ([r, g, b] or [r, g, b, a]), Quat (Euler degrees).
bool load_floats(float* out, size_t min_count, size_t max_count, const nlohmann::json& j, FieldContext& ctx,
                 std::string_view expected);

template <>
struct FieldCodec<Vec2> {
  static std::string expected() { return "[x, y]"; }
  static bool load(Vec2& out, const nlohmann::json& j, FieldContext& ctx) {
    return load_floats(&out.x, 2, 2, j, ctx, expected());
  }
  static nlohmann::json save(const Vec2& v) { return {float_for_text(v.x), float_for_text(v.y)}; }
};

template <>
struct FieldCodec<Vec3> {
  static std::string expected() { return "[x, y, z]"; }
  static bool load(Vec3& out, const nlohmann::json& j, FieldContext& ctx) {
    return load_floats(&out.x, 3, 3, j, ctx, expected());
  }
  static nlohmann::json save(const Vec3& v) {
    return {float_for_text(v.x), float_for_text(v.y), float_for_text(v.z)};
  }
};

template <>
struct FieldCodec<Color> {
  static std::string expected() { return "[r, g, b] or [r, g, b, a] with parts 0..1"; }
  static bool load(Color& out, const nlohmann::json& j, FieldContext& ctx) {
    Color c;
    if (!load_floats(&c.r, 3, 4, j, ctx, expected())) return false;
    out = c;
    return true;
  }
  static nlohmann::json save(const Color& v) {
    return {float_for_text(v.r), float_for_text(v.g), float_for_text(v.b), float_for_text(v.a)};
  }
};

template <>
struct FieldCodec<Quat> {
  static std::string expected() { return "Euler angles [x, y, z] in degrees"; }
  static bool load(Quat& out, const nlohmann::json& j, FieldContext& ctx) {
    Vec3 e;
    if (!load_floats(&e.x, 3, 3, j, ctx, expected())) return false;
    out = Quat::euler(e);
    return true;
  }
  static nlohmann::json save(const Quat& q) { return FieldCodec<Vec3>::save(q.euler_angles()); }
};

// Enumerations: by name (as declared) or by number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { reef_enum_names(e) } -> std::convertible_to<std::span<const std::string_view>>;
};

template <NamedEnum E>
struct FieldCodec<E> {
  static std::span<const std::string_view> names() { return reef_enum_names(E{}); }
  static std::string expected() {
    std::string s = "one of";
    for (auto n : names()) s += " \"" + std::string(n) + "\"";
    return s;
  }
  static bool load(E& out, const nlohmann::json& j, FieldContext& ctx) {
    auto all = names();
    if (j.is_string()) {
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == j.get<std::string>()) {
          out = static_cast<E>(i);
          return true;
        }
    } else if (std::optional<int> v = json_int(j); v && *v >= 0 && static_cast<size_t>(*v) < all.size()) {
      out = static_cast<E>(*v);
      return true;
    }
    ctx.fault(expected(), j);
    return false;
  }
  static nlohmann::json save(const E& v) {
    auto all = names();
    auto i = static_cast<size_t>(v);
    return i < all.size() ? nlohmann::json(std::string(all[i])) : nlohmann::json(static_cast<int>(i));
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string expected() { return "a list of " + FieldCodec<T>::expected(); }
  static bool load(std::vector<T>& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return ctx.fault(expected(), j), false;
    // Size first: deferred reference bindings keep the addresses of the elements.
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) ok = FieldCodec<T>::load(out[i], j[i], ctx) && ok;
    return ok;
  }
  static nlohmann::json save(const std::vector<T>& v) {
    auto a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<T>::save(e));
    return a;
  }
};

// A reference: "@Root/Child/Grandchild" names an object of the same file; for a component type the
// first component of that type (or derived from it) on the object is taken. null leaves it absent.
std::string object_path_of(const SceneObject* o);
// "@" followed by the object's path: how scene data writes a reference.
std::string reference_text(const SceneObject* o);

template <class T>
struct FieldCodec<Ref<T>> {
  static std::string expected() {
    if constexpr (std::is_same_v<T, SceneObject>)
      return "\"@path/to/object\" or null";
    else
      return "\"@path/to/object\" holding a " + registered_type_name(typeid(T)) + ", or null";
  }
  static bool load(Ref<T>& out, const nlohmann::json& j, FieldContext& ctx) {
    out.reset();
    if (j.is_null()) return true;
    if (!j.is_string() || j.get_ref<const std::string&>().size() < 2 ||
        j.get_ref<const std::string&>()[0] != '@')
      return ctx.fault(expected(), j), false;
    std::string path = j.get<std::string>().substr(1);
    ctx.defer_object(path, [&out, &ctx, path](SceneObject* o) {
      if (!o) return ctx.fault_message("nothing at \"@" + path + "\"");
      if constexpr (std::is_same_v<T, SceneObject>) {
        out = Ref<SceneObject>(o);
      } else {
        Component* c = find_component_where(*o, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
        if (!c) return ctx.fault_message("\"@" + path + "\" has no " + registered_type_name(typeid(T)));
        out = Ref<T>(dynamic_cast<T*>(c));
      }
    });
    return true;
  }
  static nlohmann::json save(const Ref<T>& r) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      return r ? nlohmann::json(reference_text(r.get())) : nlohmann::json(nullptr);
    } else {
      return r ? nlohmann::json(reference_text(&r->object())) : nlohmann::json(nullptr);
    }
  }
};

// A file under assets/, checked to exist when the scene loads. Services wrap it for their assets.
struct AssetPath {
  std::string path;            // relative to the assets folder; empty = none
  std::filesystem::path file;  // resolved at load
  bool empty() const { return path.empty(); }
};

template <>
struct FieldCodec<AssetPath> {
  static std::string expected() { return "a path under assets/ of an existing file, or null"; }
  static bool load(AssetPath& out, const nlohmann::json& j, FieldContext& ctx) {
    out = {};
    if (j.is_null()) return true;
    if (!j.is_string()) return ctx.fault(expected(), j), false;
    auto file = ctx.asset(j.get<std::string>());
    if (!file) return ctx.fault_message("missing asset \"" + j.get<std::string>() + "\""), false;
    out.path = j.get<std::string>();
    out.file = *file;
    return true;
  }
  static nlohmann::json save(const AssetPath& a) {
    return a.empty() ? nlohmann::json(nullptr) : nlohmann::json(a.path);
  }
};

// Plain records of scene data.
template <class R>
class RecordBuilder;

template <class R>
concept DeclaredRecord = requires(RecordBuilder<R>& b) {
  R::declare(b);
};

template <class R>
class RecordBuilder {
 public:
  struct Field {
    std::string name;
    std::function<bool(R&, const nlohmann::json&, FieldContext&)> load;
    std::function<nlohmann::json(const R&)> save;
  };
  template <class M, class C>
  RecordBuilder& field(std::string name, M C::*member) {
    fields_.push_back({std::move(name),
                       [member](R& r, const nlohmann::json& j, FieldContext& ctx) {
                         return FieldCodec<M>::load(r.*member, j, ctx);
                       },
                       [member](const R& r) { return FieldCodec<M>::save(r.*member); }});
    return *this;
  }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

void record_unknown_field(FieldContext& ctx, std::string_view record, std::string_view key);

template <DeclaredRecord R>
struct FieldCodec<R> {
  static const RecordBuilder<R>& decl() {
    static const RecordBuilder<R> b = [] {
      RecordBuilder<R> r;
      R::declare(r);
      return r;
    }();
    return b;
  }
  static std::string expected() { return "an object with fields"; }
  static bool load(R& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_object()) return ctx.fault(expected(), j), false;
    bool ok = true;
    for (auto& [key, value] : j.items()) {
      const typename RecordBuilder<R>::Field* f = nullptr;
      for (auto& candidate : decl().fields())
        if (candidate.name == key) f = &candidate;
      if (!f) {
        record_unknown_field(ctx, registered_type_name(typeid(R)), key);
        ok = false;
        continue;
      }
      ok = f->load(out, value, ctx) && ok;
    }
    return ok;
  }
  static nlohmann::json save(const R& r) {
    nlohmann::json o = nlohmann::json::object();
    for (auto& f : decl().fields()) o[f.name] = f.save(r);
    return o;
  }
};

}  // namespace reef
