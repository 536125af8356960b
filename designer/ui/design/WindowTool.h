#pragma once

// A tool a design window holds for as long as its edit mode lasts (the measuring tools); the
// window ends it by destroying it.
class TWindowTool {
public:
    virtual ~TWindowTool() = default;
};
