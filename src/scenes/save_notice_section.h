// The popup that tells the player when progress cannot be saved; drawn above every other screen.
#pragma once

struct DressUpParts;

void BuildSaveNoticeSection(DressUpParts& parts);
