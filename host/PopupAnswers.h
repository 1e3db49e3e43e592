#pragma once
// The popups the host answers as a player would, and what it tells of the others.
#include <string>

class CommonPopup;

// Answers the top popup when it is one the start flow asks of a player with a linked
// platform account (load the linked account, then restart); true when it pressed.
bool answerStartFlowPopup();
// "kind N: <its first text>" of a popup the host does not answer.
std::string describePopup(const CommonPopup& popup);
