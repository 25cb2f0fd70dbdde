#pragma once
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace Kelmont {

class KelEntity;

template <class T>
class KelNodeList;

/// Lists the component fields of a node type, in declared order. A node type states its list once,
/// in a static `Components()`:
///
///     struct HealthNode : KelNode<> {
///         Vexmire::Health* Health = nullptr; // qualified: the field may take its type's name
///         static constexpr auto Components() { return KelNodeFields(&HealthNode::Health); }
///     };
///
/// Each field is a pointer to a component type; no two fields may share a type. The inherited
/// `Entity` is always part of the match list and needs no mention.
template <class... TMembers>
constexpr auto KelNodeFields(TMembers... aMembers) {
    return std::tuple<TMembers...>(aMembers...);
}

template <class... TComponents>
class KelNode;

/// The base of every node type: a typed view of one entity that has every component of the node
/// type's match list. Nodes belong to their family's pool; the engine fills the fields when it
/// makes the node, and they keep their values after the node leaves its list.
template <>
class KelNode<> {
public:
    KelEntity* Entity = nullptr; // the entity the node stands for

    static constexpr auto Components() { return KelNodeFields(); }

private:
    template <class T>
    friend class KelNodeList;
    int _listIndex = -1; // its slot in its family's list; -1 while out of it
};

template <class T1>
class KelNode<T1> : public KelNode<> {
public:
    T1* Component1 = nullptr;
    static constexpr auto Components() { return KelNodeFields(&KelNode::Component1); }
};

template <class T1, class T2>
class KelNode<T1, T2> : public KelNode<T1> {
public:
    T2* Component2 = nullptr;
    static constexpr auto Components() { return KelNodeFields(&KelNode::Component1, &KelNode::Component2); }
};

template <class T1, class T2, class T3>
class KelNode<T1, T2, T3> : public KelNode<T1, T2> {
public:
    T3* Component3 = nullptr;
    static constexpr auto Components() { return KelNodeFields(&KelNode::Component1, &KelNode::Component2, &KelNode::Component3); }
};

template <class T1, class T2, class T3, class T4>
class KelNode<T1, T2, T3, T4> : public KelNode<T1, T2, T3> {
public:
    T4* Component4 = nullptr;
    static constexpr auto Components() {
        return KelNodeFields(&KelNode::Component1, &KelNode::Component2, &KelNode::Component3, &KelNode::Component4);
    }
};

template <class T1, class T2, class T3, class T4, class T5>
class KelNode<T1, T2, T3, T4, T5> : public KelNode<T1, T2, T3, T4> {
public:
    T5* Component5 = nullptr;
    static constexpr auto Components() {
        return KelNodeFields(&KelNode::Component1, &KelNode::Component2, &KelNode::Component3, &KelNode::Component4, &KelNode::Component5);
    }
};

template <class T1, class T2, class T3, class T4, class T5, class T6>
class KelNode<T1, T2, T3, T4, T5, T6> : public KelNode<T1, T2, T3, T4, T5> {
public:
    T6* Component6 = nullptr;
    static constexpr auto Components() {
        return KelNodeFields(&KelNode::Component1, &KelNode::Component2, &KelNode::Component3, &KelNode::Component4, &KelNode::Component5,
                             &KelNode::Component6);
    }
};

} // namespace Kelmont
