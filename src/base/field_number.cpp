/*
 * Reads the leading decimal number of a dialog field's text, within the range of an int or an
 * unsigned int.
 */
#include "base/field_number.h"

#include <climits>

#include "ports/dialog_controls.h"

long long FieldNumber(std::string_view text, bool allowSign) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (allowSign && i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i++] == '-';
    }
    const long long limit = allowSign ? INT_MAX : UINT_MAX;
    long long value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        anyDigit = true;
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps value far from overflowing long long; an unsigned
        // "4294967296" gives 0.
        if (value > limit) return 0;
    }
    if (!anyDigit) return 0;
    return negative ? -value : value;
}

int SignedField(const DialogControls& dialog, int id) {
    // The cast loses nothing, as signed values stay within INT_MAX either way.
    return static_cast<int>(FieldNumber(dialog.Text(id), true));
}
