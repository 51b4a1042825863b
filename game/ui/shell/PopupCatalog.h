#pragma once
// The popups of the shell registered as object templates under their catalogue names, so that
// Util::ShowPopUp(name) builds them: "MessagePopup", "ExitPopUp", "Credit", "Tips", "RateUs" and
// "LeaderBoard". Also registers the driver command `popup NAME [TEXT]` that opens one of them.

void RegisterPopupPrefabs();
