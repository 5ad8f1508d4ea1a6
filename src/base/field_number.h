#pragma once

#include <string_view>

class DialogControls;

// The number in an edit field as the dialog manager reads it: leading blanks skipped, a sign
// only when `allowSign`, then the leading digits; 0 when there are none or they overflow.
long long FieldNumber(std::string_view text, bool allowSign);

// The signed number in the edit `id` of `dialog`.
int SignedField(const DialogControls& dialog, int id);
