// Precompiled header for the test programs of the Qt folders.
#pragma once
#include "qt_pch.h"
#include "test_pch.h"
