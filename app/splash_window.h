// The start-up picture: the product name over a plain picture, shown while
// the main window is built and closed after a moment or at a click.
#pragma once

class QWidget;

class CSplashWnd {
public:
    // On at start; a program started for tests or scripts may turn it off.
    static void EnableSplashScreen(bool enable);
    static bool IsEnabled();
    // When enabled: shows the picture centred over the parent's screen; it
    // closes itself and is deleted with the parent at the latest. Returns
    // the window, null when disabled.
    static QWidget* ShowSplashScreen(QWidget* parent);
};
