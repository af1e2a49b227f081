#pragma once
// The type registry. Every component type declares, once, its name, its scene-data fields and its
// bindable operations (none, int, float, string or bool argument). That one declaration serves scene
// loading and validation, button and animation-event bindings, messages by name, delayed calls by
// name and the inspector.
//
//   REEF_COMPONENT(Sound_Controller) {
//     t.field("ButtonSound", &Sound_Controller::ButtonSound);
//     t.op("_BtnSound", &Sound_Controller::_BtnSound);
//   }
//
// Declarations run lazily, on the first lookup, so a type may inherit a base declared in another
// file: `t.inherit<Base>()`.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/runtime/arg.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/step_pass.hpp"

namespace reef {

class Component;

struct FieldInfo {
  std::string name;
  std::string expected;
  std::function<bool(Component&, const nlohmann::json&, FieldContext&)> load;
  std::function<nlohmann::json(const Component&)> save;
};

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

// The passes type T takes part in: those whose step it overrides.
template <class T>
constexpr StepMask steps_of() {
  using Plain = void (Component::*)();
  return (std::is_same_v<decltype(&T::on_update), Plain> ? StepMask::None : StepMask::Update) |
         (std::is_same_v<decltype(&T::on_fixed_update), Plain> ? StepMask::None : StepMask::FixedUpdate) |
         (std::is_same_v<decltype(&T::on_overlay), Plain> ? StepMask::None : StepMask::Overlay);
}

struct TypeInfo {
  std::string name;
  StepMask steps = StepMask::All;
  // Start steps due in the same frame run by this value, lowest first (ties keep their order), so a
  // type whose start others rely on says so here instead of hoping for file order. The per-frame,
  // physics and overlay steps keep the same order.
  int execution_order = 0;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Checks of scene data that the fields' kinds cannot express (indices between fields, lists
  // that must not be empty), run by validation on a built component; each line is one fault.
  std::function<void(const Component&, std::vector<std::string>&)> check;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
};

template <class T>
class TypeBuilder;

enum class CallOutcome { Called, NoOperation, WrongArgument, Threw };

// Whether `arg` suits `op`; an int given to a float operation is widened in place.
bool fit_argument(const OperationInfo& op, Arg& arg);

// The one way to call an operation by name (bindings, messages, delayed calls, the game). A wrong
// argument or an exception is logged with `context` ("message", "binding", ...), the type and the
// object's path; a missing operation is left to the caller, which knows whether that is a fault.
CallOutcome call_by_name(Component& target, std::string_view name, const Arg& arg, std::string_view context);

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  bool add(std::string name, void (*declare)(TypeBuilder<T>&));

  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index type) const;
  std::vector<const TypeInfo*> all() const;

  // Applies the declaration of `type` to `into` (used by TypeBuilder::inherit).
  void declare_into(std::type_index type, TypeInfo& into) const;

 private:
  struct Entry {
    std::string name;
    StepMask steps;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    std::function<void(TypeInfo&)> declare;
  };
  void build() const;

  std::vector<Entry> entries_;
  mutable bool built_ = false;
  mutable std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  mutable std::map<std::type_index, TypeInfo*> by_type_;
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static const std::string& get(const Arg& a) { return std::get<std::string>(a); }
};
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class M, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& field(std::string name, M C::*member) {
    info_.fields.push_back(
        {std::move(name), FieldCodec<M>::expected(),
         [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
           return FieldCodec<M>::load(static_cast<C&>(c).*member, j, ctx);
         },
         [member](const Component& c) { return FieldCodec<M>::save(static_cast<const C&>(c).*member); }});
    return *this;
  }

  // A field read and written through accessors (for values the component keeps in range).
  template <class V, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& property(std::string name, V (C::*get)() const,
                                                         void (C::*set)(V)) {
    info_.fields.push_back(
        {std::move(name), FieldCodec<V>::expected(),
         [set](Component& c, const nlohmann::json& j, FieldContext& ctx) {
           V v{};
           if (!FieldCodec<V>::load(v, j, ctx)) return false;
           (static_cast<C&>(c).*set)(v);
           return true;
         },
         [get](const Component& c) { return FieldCodec<V>::save((static_cast<const C&>(c).*get)()); }});
    return *this;
  }

  // An operation with no argument or one int, float, bool or string argument. Its result, if any,
  // is dropped.
  template <class R, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& op(std::string name, R (C::*fn)()) {
    add_op(std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); });
    return *this;
  }
  template <class R, class C>
  requires std::is_base_of_v<C, T> TypeBuilder& op(std::string name, R (C::*fn)() const) {
    add_op(std::move(name), ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<C&>(c).*fn)(); });
    return *this;
  }
  template <class R, class C, class A>
  requires std::is_base_of_v<C, T> TypeBuilder& op(std::string name, R (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    add_op(std::move(name), detail::ArgTraits<Plain>::kind,
           [fn](Component& c, const Arg& a) { (static_cast<C&>(c).*fn)(detail::ArgTraits<Plain>::get(a)); });
    return *this;
  }

  template <class C>
  requires std::is_base_of_v<C, T> TypeBuilder& check(void (*fn)(const C&, std::vector<std::string>&)) {
    info_.check = [fn](const Component& c, std::vector<std::string>& faults) {
      fn(static_cast<const C&>(c), faults);
    };
    return *this;
  }

  // Where this type's start steps run among those due in the same frame, and its per-frame, physics
  // and overlay steps among all of them (default 0, lower first).
  TypeBuilder& execution_order(int order) {
    info_.execution_order = order;
    return *this;
  }

  template <class B>
  requires std::is_base_of_v<B, T> TypeBuilder& inherit() {
    TypeRegistry::global().declare_into(typeid(B), info_);
    return *this;
  }

 private:
  void add_op(std::string name, ArgKind kind, std::function<void(Component&, const Arg&)> call) {
    for (auto& o : info_.operations)
      if (o.name == name) {  // a derived declaration replaces the base's operation
        o = {std::move(name), kind, std::move(call)};
        return;
      }
    info_.operations.push_back({std::move(name), kind, std::move(call)});
  }
  TypeInfo& info_;
};

template <class T>
bool TypeRegistry::add(std::string name, void (*declare)(TypeBuilder<T>&)) {
  entries_.push_back({std::move(name), steps_of<T>(), typeid(T),
                      [] { return std::unique_ptr<Component>(new T()); },
                      [declare](TypeInfo& info) {
                        TypeBuilder<T> b(info);
                        declare(b);
                      }});
  built_ = false;
  return true;
}

}  // namespace reef

// Registers a component type under its C++ name. Use at namespace scope in the type's .cpp, in the
// type's namespace, followed by the declaration body using `t`.
#define REEF_COMPONENT(T)                                           \
  static void reef_declare_##T(::reef::TypeBuilder<T>& t);          \
  [[maybe_unused]] static const bool reef_registered_##T =          \
      ::reef::TypeRegistry::global().add<T>(#T, &reef_declare_##T); \
  static void reef_declare_##T([[maybe_unused]] ::reef::TypeBuilder<T>& t)
