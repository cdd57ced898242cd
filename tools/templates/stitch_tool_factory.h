// The stitch, sewing-order and presser-line tools, by their number in the
// tool table.
#pragma once

#include <memory>

class CKRVTool;
class IToolHost;

// The tool of that number, or null when it is none of this family.
std::unique_ptr<CKRVTool> CreateStitchTool(int no, IToolHost* host);
