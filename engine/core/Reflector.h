#pragma once
// Describing a component type once, for loading, saving and cloning.
//
// A component declares
//     static void Reflect(eng::Reflector& r) {
//         r.Base<EntityLogic>()                                    // inherited fields first
//          .Field("birthTime", &ProduceModel::birthTime)
//          .Property("speed", &Mover::GetSpeed, &Mover::SetSpeed)
//          .EnumField("mode", &Mover::mode, {{"Walk", Mode::Walk}, {"Run", Mode::Run}})
//          .Method("FightHit", &NPCController::FightHit)
//          .EventField("OnMoveStart", &ExitDoor::OnMoveStart);
//     }
// and its library registers it with `registry.Register<ProduceModel>("ProduceModel")`; the
// registry calls Reflect. A field named like an inherited one replaces it.

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/PersistentListeners.h"
#include "engine/core/StructReflector.h"

namespace eng {

class ComponentRegistry;

class Reflector {
public:
    Reflector(ComponentType& type, ComponentRegistry& registry) : m_type(type), m_registry(registry) {}

    /// A serialised data member.
    template <class C, class T>
    Reflector& Field(std::string_view name, T C::*member) {
        static_assert(std::is_base_of_v<Component, C>, "Reflector::Field: the member must belong to a component");
        return AddField(detail::MemberField<Component, C, T>(name, member));
    }

    /// A serialised value through accessors: any of `T Get() const` / `const T& Get() const`
    /// with `void Set(T)` / `void Set(const T&)`.
    template <class C, class G, class S>
    Reflector& Property(std::string_view name, G (C::*get)() const, void (C::*set)(S)) {
        static_assert(std::is_base_of_v<Component, C>, "Reflector::Property: the accessors must belong to a component");
        using T = std::remove_cvref_t<G>;
        FieldInfo f;
        f.name = std::string(name);
        f.read = [get, set](void* self, const Json& value, ReadContext& ctx) {
            C& object = static_cast<C&>(*static_cast<Component*>(self));
            T copy = (object.*get)();
            if (!FieldCodec<T>::Read(value, copy, ctx)) return false;
            (object.*set)(std::move(copy));
            return true;
        };
        f.write = [get](const void* self, WriteContext& ctx) {
            const C& object = static_cast<const C&>(*static_cast<const Component*>(self));
            return FieldCodec<T>::Write((object.*get)(), ctx);
        };
        return AddField(std::move(f));
    }

    /// An enum written by member name.
    template <class C, class E>
    Reflector& EnumField(std::string_view name, E C::*member, std::initializer_list<std::pair<std::string_view, E>> names) {
        static_assert(std::is_enum_v<E>, "Reflector::EnumField: the member must be an enum");
        return AddField(detail::EnumMemberField<Component, C, E>(name, member, EnumNames<E>(names)));
    }

    /// A method callable by name (`ComponentRegistry::InvokeMethod`).
    template <class C>
    Reflector& Method(std::string_view name, void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, C>, "Reflector::Method: the method must belong to a component");
        MethodInfo m;
        m.name = std::string(name);
        m.call = [method](Component& c) { (static_cast<C&>(c).*method)(); };
        for (MethodInfo& existing : m_type.methods)
            if (existing.name == m.name) {
                existing = std::move(m);
                return *this;
            }
        m_type.methods.push_back(std::move(m));
        return *this;
    }

    /// An event that content wires to methods: [{"target": {"$ref": id, "type": T}, "method": name}].
    /// Each wired listener calls the method by name, ignoring the event's arguments, and does
    /// nothing once its target is gone. Reading again replaces the listeners read before.
    template <class C, class... A>
    Reflector& EventField(std::string_view name, Event<A...> C::*member) {
        static_assert(std::is_base_of_v<Component, C>, "Reflector::EventField: the event must belong to a component");
        FieldInfo f;
        f.name = std::string(name);
        f.read = [member, eventName = f.name](void* self, const Json& value, ReadContext& ctx) {
            auto& owner = *static_cast<Component*>(self);
            std::vector<PersistentCall> calls;
            if (!PersistentListeners::Read(value, ctx, calls)) return false;
            Event<A...>* event = &(static_cast<C&>(owner).*member);
            std::vector<std::function<void()>> unbinders;
            for (const PersistentCall& call : calls) {
                Delegate<void(A...)> listener([target = call.target, method = call.method](A...) {
                    // The method was checked when the listener was read.
                    if (Component* t = target.Get()) (void)InvokeComponentMethod(*t, method);
                });
                event->AddListener(listener);
                unbinders.push_back([event, listener] { event->RemoveListener(listener); });
            }
            PersistentListeners::Set(owner, eventName, std::move(calls), std::move(unbinders));
            return true;
        };
        f.write = [eventName = f.name](const void* self, WriteContext& ctx) {
            return PersistentListeners::Write(*static_cast<const Component*>(self), eventName, ctx);
        };
        m_type.events.push_back(f.name);
        return AddField(std::move(f));
    }

    /// Takes over the fields, methods and events of the registered base `B` (register `B`
    /// first). Call it before the type's own fields.
    template <class B>
    Reflector& Base();

    ComponentType& Type() { return m_type; }

private:
    Reflector& AddField(FieldInfo field) {
        for (FieldInfo& existing : m_type.fields)
            if (existing.name == field.name) {
                existing = std::move(field);
                return *this;
            }
        m_type.fields.push_back(std::move(field));
        return *this;
    }
    void InheritFrom(const ComponentType* base, std::string_view baseName);

    ComponentType& m_type;
    ComponentRegistry& m_registry;
};

}  // namespace eng
