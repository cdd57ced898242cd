// The pleat dialog "褶" of an existing pleat: its form ("暗褶" / "明褶"),
// the fold of a knife pleat ("倒向另一侧") and per size the widths at both
// ends ("上褶宽", "下褶宽") and the length ("褶长", read only for a pleat on a
// base line). "剪口属性" and "斜线属性" open the notch and slant-line
// dialogs; OK remembers the form and the slant lines for the next pleat.
// All widths 0 asks "确定所有号型的上下褶量都为零?" first.
#pragma once

class QWidget;
class CPleatRequest;

bool RunPleatDialog(CPleatRequest& request, QWidget* parent);
