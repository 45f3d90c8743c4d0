#pragma once

#include <string>

/// Shows the player what a reply's return code means. Code n is common text n.
namespace ProtoErrorTip {

std::string GetErrorText(int code);
/// As a toast.
void ShowTips(int code);
/// As the overlay's floating tip, in the middle of the screen.
void showTipsFloat(int code);

/// Shows the toast for any code but 0: `if (ProtoErrorTip::Failed(reply.iRet)) return;`
bool Failed(int code);

}  // namespace ProtoErrorTip
