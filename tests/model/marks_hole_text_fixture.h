// A piece to put drill holes, button holes, texts, pictures and assistant
// lines on, and the stream checks their records share: a record read back
// writes the same bytes, and the kind's skip reader stops where the record
// ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "round_trip_counter.h"
#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/archive.h"
#include "test_kinds.h"

void RegisterHoleTextKinds();

struct MarkPiece {
    explicit MarkPiece(int sizes = 2) : style(MakeStyle(sizes)) {
        RegisterHoleTextKinds();
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    }
    CGDPoint* Point(CPoint at) { return AddPoint(pattern, at); }
    TestCurve* Curve(std::vector<CPoint> at, bool closed = false) {
        std::vector<CGDPoint*> points;
        for (CPoint p : at) points.push_back(Point(p));
        TestCurve* curve = AddCurve(pattern, points);
        curve->closed = closed;
        return curve;
    }
    template <class Kind> Kind* Add(std::unique_ptr<Kind> element) {
        Kind* raw = static_cast<Kind*>(pattern->AddElement(std::move(element)));
        pattern->AddSizeElement(-1, raw);
        return raw;
    }

    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
};

inline std::vector<std::uint8_t> RecordBytes(CGPPrimitive& e) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    e.Write(ar);
    ar.Close();
    return bytes;
}

// Reads the record into a new element of the same kind and pattern (after
// the type code) and resolves its references; null when the read failed.
inline std::unique_ptr<CGPPrimitive> ReadBack(CGPattern* pattern, const std::vector<std::uint8_t>& bytes) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    auto e = MakePieceElement(pattern, code, kAnySubtype, 0);
    if (!e || !e->Read(ar) || ar.BytesLeft() != 0) return nullptr;
    e->ResolveReferences();
    return e;
}

// The record with an int after it: the kind's skip reader must stop right
// before that int.
inline void ExpectSkipLandsOnNext(const std::vector<std::uint8_t>& record, int version, int sizeCount) {
    std::vector<std::uint8_t> bytes = record;
    {
        CArchive ar(bytes, CArchive::store);
        ar << std::int32_t(0x5A5A1234);
        ar.Close();
    }
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    const CPieceKind* kind = FindPieceKind(code, kAnySubtype);
    ASSERT_TRUE(kind && kind->skip);
    ASSERT_EQ(kind->skip(ar, {version, sizeCount}), 1);
    std::int32_t next = 0;
    ar >> next;
    EXPECT_EQ(next, 0x5A5A1234);
    EXPECT_EQ(ar.BytesLeft(), 0u);
}

// Every shorter prefix of a record fails to read and to skip, without a crash.
inline void ExpectTruncationsFail(CGPattern* pattern, const std::vector<std::uint8_t>& record, int version) {
    for (std::size_t n = 4; n < record.size(); ++n) {
        CArchive ar(record.data(), n);
        std::int32_t code = 0;
        ar >> code;
        auto e = MakePieceElement(pattern, code, kAnySubtype, 0);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Read(ar), 0) << n;
        CArchive skip(record.data(), n);
        skip >> code;
        EXPECT_EQ(FindPieceKind(code, kAnySubtype)->skip(skip, {version, pattern->GetSizeCount()}), 0) << n;
    }
}

// Writes the style, reads it back and writes it again.
inline void ExpectStyleRoundTrip(CGStyle& style, std::unique_ptr<CGStyle>* readBack = nullptr) {
    std::vector<std::uint8_t> first;
    {
        CArchive ar(first, CArchive::store);
        style.Write(ar, 0);
        ar.Close();
    }
    auto read = std::make_unique<CGStyle>();
    CArchive in(first.data(), first.size());
    int code = 0;
    ASSERT_EQ(read->Read(in, code), 1) << code;
    RestoreStoredPatternCounter(*read);
    std::vector<std::uint8_t> second;
    {
        CArchive ar(second, CArchive::store);
        read->Write(ar, 0);
        ar.Close();
    }
    EXPECT_EQ(second, first);
    if (readBack) *readBack = std::move(read);
}
