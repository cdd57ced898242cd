// The stand-in of a tool whose class is not built yet.
#pragma once

#include "tools/base/krv_tool.h"

// A tool whose class is not built yet: it holds its place in the view's
// tool table, takes its input and does nothing with it.
class CPlaceholderTool : public CKRVTool {
public:
    CPlaceholderTool(IToolHost* host, const char* className) : CKRVTool(host), m_className(className) {}
    const char* GetClassName() const override { return m_className; }
    void Activate() override { ++m_nActivations; }
    // Input is taken and dropped: no snapping, typed input or dialogs.
    int OnMouseMove(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnLButtonDown(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnRButtonDown(unsigned /*flags*/, CPoint point) override {
        m_ptCursor = point;
        return 0;
    }
    int OnEnterDown() override { return 0; }
    int OnDigitDown(char /*digit*/) override { return 0; }
    int OnCharDown(char /*c*/) override { return 0; }
    int OnBackspaceDown() override { return 0; }
    int OnPlusDown() override { return 0; }
    int OnMinusDown() override { return 0; }
    void Draw(CDrawContext* /*dc*/) override {}
    void Deactivate() override { ++m_nDeactivations; }
    // How often the view switched the tool on and off.
    int GetActivationCount() const { return m_nActivations; }
    int GetDeactivationCount() const { return m_nDeactivations; }
    // The scissors' plain-mode flag (1); the view clears it on its second
    // scissors object.
    int GetOptionFlag() const { return m_nOptionFlag; }
    void SetOptionFlag(int flag) { m_nOptionFlag = flag; }
    // The curve-adjust tool's stretch mode (command 24705 sets it).
    int GetStretchMode() const { return m_nStretchMode; }
    void SetStretchMode(int mode) { m_nStretchMode = mode; }

private:
    const char* m_className;
    int m_nOptionFlag = 1;
    int m_nStretchMode = 0;
    int m_nActivations = 0;
    int m_nDeactivations = 0;
};
