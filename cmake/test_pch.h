// Precompiled header for the test programs: GoogleTest and GoogleMock on top
// of the standard headers.
#pragma once
#include "core_pch.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>
