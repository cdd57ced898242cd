// The structure references of a piece element, listed once by its kind.
//
// A kind names each member that points at a structure element (and the
// number the reference is stored as between reading or copying and
// resolving); the element base then answers the six reference slots from
// the list: ReplaceDesignRef, GetDesignRefs, RefersToDesign,
// ResolveReferences, MarkRefsUsed and RegisterWithRefs. A kind overrides
// one of them only where its answer differs (a reference that counts in one
// mode only, references of other pieces).
#pragma once

#include <vector>

class CGDPPrimitive;

class CDesignRefSlots {
public:
    // The member `field` holds a reference to a T (CGDPPrimitive or a kind
    // derived from it); `storedId`, when given, the number it resolves from.
    template <class T>
    CDesignRefSlots& Add(T*& field, int* storedId = nullptr) {
        m_slots.push_back({&field, storedId, &GetAs<T>, &SetAs<T>});
        return *this;
    }
    template <class T>
    CDesignRefSlots& Add(T*& field, int& storedId) {
        return Add(field, &storedId);
    }

    int Count() const { return static_cast<int>(m_slots.size()); }
    bool Empty() const { return m_slots.empty(); }
    CGDPPrimitive* Get(int i) const { return m_slots[i].get(m_slots[i].field); }
    // Sets the member; an element that is not a T clears it.
    void Set(int i, CGDPPrimitive* e) const { m_slots[i].set(m_slots[i].field, e); }
    bool HasStoredId(int i) const { return m_slots[i].stored != nullptr; }
    int StoredId(int i) const { return m_slots[i].stored ? *m_slots[i].stored : -1; }

private:
    struct Slot {
        void* field;
        int* stored;
        CGDPPrimitive* (*get)(void*);
        void (*set)(void*, CGDPPrimitive*);
    };
    template <class T>
    static CGDPPrimitive* GetAs(void* field) {
        return *static_cast<T**>(field);
    }
    template <class T>
    static void SetAs(void* field, CGDPPrimitive* e) {
        *static_cast<T**>(field) = dynamic_cast<T*>(e);
    }

    std::vector<Slot> m_slots;
};
