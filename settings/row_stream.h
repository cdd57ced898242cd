// The two directions of a settings file as one interface, so that one walk
// over the rows of a file serves both reading and writing: the reader and the
// writer can never disagree about order, types or versions.
//
// A row that a file version does not hold is left alone when reading and not
// written when writing; a walk passes each row's first version ("from") and,
// for rows that only older files hold, the first version without it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/archive.h"

inline constexpr int kEveryVersion = 0;
inline constexpr int kNoLaterVersion = std::numeric_limits<int>::max();

// Bytes the smallest item of a counted list takes on the stream.
template <class T> constexpr std::size_t kMinItemBytes = sizeof(T);
template <> inline constexpr std::size_t kMinItemBytes<std::string> = 1;
template <> inline constexpr std::size_t kMinItemBytes<CPoint> = 8;
// Five ints, eight bytes and at least the one length byte of the face name.
template <> inline constexpr std::size_t kMinItemBytes<LOGFONT> = 5 * 4 + 8 + 1;

template <class Derived>
class CRowStream {
public:
    CRowStream(CArchive& ar, int version) : m_ar(ar), m_version(version) {}

    int Version() const { return m_version; }
    // Whether the file holds a row that exists from version `from` up to,
    // but not including, version `below`.
    bool Has(int from, int below = kNoLaterVersion) const {
        return m_version >= from && m_version < below;
    }

    // One row, when the version holds it.
    template <class T> void operator()(T& value, int from = kEveryVersion) {
        if (Has(from)) Value(value);
    }
    template <class T> void Value(T& value) { self().Item(value); }
    template <class T, std::size_t N> void Value(std::array<T, N>& values) {
        for (T& v : values) Value(v);
    }

protected:
    Derived& self() { return static_cast<Derived&>(*this); }
    CArchive& m_ar;
    int m_version;
};

class CRowReader : public CRowStream<CRowReader> {
public:
    using CRowStream::CRowStream;
    static constexpr bool Loading() { return true; }

    template <class T> void Item(T& value) { m_ar >> value; }

    // A count followed by that many items; the list is replaced.
    template <class T> void List(std::vector<T>& list, int from) {
        if (!Has(from)) return;
        const std::int32_t n = m_ar.ReadCount(kMinItemBytes<T>);
        list.assign(static_cast<std::size_t>(n), T{});
        for (T& item : list) Item(item);
    }
    // A count followed by that many items into a fixed array: items beyond
    // the array are read and dropped, the entries beyond the count keep
    // their values.
    template <class T, std::size_t N> void CountedArray(std::array<T, N>& values) {
        const std::int32_t n = m_ar.ReadCount(kMinItemBytes<T>);
        for (std::int32_t i = 0; i < n; ++i) {
            T item{};
            Item(item);
            if (static_cast<std::size_t>(i) < N) values[static_cast<std::size_t>(i)] = item;
        }
    }
    // Rows that only older files hold and nothing uses any more.
    template <class T> void Skip(int count, int below) {
        if (!Has(kEveryVersion, below)) return;
        for (int i = 0; i < count; ++i) {
            T ignored{};
            Item(ignored);
        }
    }
};

class CRowWriter : public CRowStream<CRowWriter> {
public:
    using CRowStream::CRowStream;
    static constexpr bool Loading() { return false; }

    template <class T> void Item(T& value) { m_ar << value; }

    template <class T> void List(std::vector<T>& list, int from) {
        if (!Has(from)) return;
        m_ar << static_cast<std::int32_t>(list.size());
        for (T& item : list) Item(item);
    }
    template <class T, std::size_t N> void CountedArray(std::array<T, N>& values) {
        m_ar << static_cast<std::int32_t>(N);
        for (T& v : values) Item(v);
    }
    template <class T> void Skip(int count, int below) {
        if (!Has(kEveryVersion, below)) return;
        for (int i = 0; i < count; ++i) {
            T blank{};
            Item(blank);
        }
    }
};
