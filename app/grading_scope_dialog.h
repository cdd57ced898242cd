// The view's runner of the piece-scope choice the grading tools ask for.
#pragma once

class CDesignView;

void RegisterGradingScopeDialog(CDesignView* view);
