/*
 * Moves values between a Form and ControlSetting: it applies a setting, reads one back, and parses
 * a command-line NAME=VALUE argument. The control's kind fixes which variant alternative a setting
 * holds: bool for check boxes, int for radio groups, scroll bars and track bars, and a string for
 * the rest. Parsing checks the name first, then the value's format for that kind, then its range
 * or UTF-8. At the first failure it throws IoError labelled "--control" with the control's name.
 */
#include "io/ControlValues.h"

#include <charconv>

#include "form/Catalogue.h"
#include "io/ControlRoles.h"
#include "io/IoError.h"

namespace bls {

namespace {

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
      return "an edit";
    case ControlKind::MaskEdit:
      return "a masked edit";
    case ControlKind::CheckBox:
      return "a check box";
    case ControlKind::RadioGroup:
      return "a radio group";
    case ControlKind::ScrollBar:
      return "a scroll bar";
    case ControlKind::TrackBar:
      return "a track bar";
    case ControlKind::Button:
      return "a button";
    case ControlKind::Label:
      return "a label";
    case ControlKind::Bevel:
      return "a bevel";
    case ControlKind::Panel:
      return "a panel";
    case ControlKind::Shape:
      return "a shape";
    case ControlKind::GroupBox:
      return "a group box";
  }
  // Reached only when kind holds a value that matches none of the enumerators.
  return "a control";
}

// Decodes one UTF-8 sequence at text[i]; its length, or 0 when ill-formed
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned min = 0;
  unsigned code = 0;
  // Lead bytes C0 and C1 could only begin overlong forms, and F5 ... FF would pass U+10FFFF, so
  // all of them fall to the else branch. For example, E2 82 AC builds 0x2, then 0x82, then 0x20AC,
  // with length 3.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, min = 0x80, code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, min = 0x800, code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, min = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text is ill-formed and is never read past the end.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Each continuation byte must look like 10xxxxxx, and its low six bits are shifted into code.
    if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // min rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

int RadioItemCount(ControlId id) {
  return static_cast<int>(Catalogue().at(static_cast<std::size_t>(Index(id))).items.size());
}

}  // namespace

// std::get throws std::bad_variant_access when the alternative does not match the control's kind.
// Every kind not listed, buttons and labels included, is given a string.
void ApplyControlSetting(const ControlSetting& setting, Form& form) {
  switch (KindOf(setting.id)) {
    case ControlKind::CheckBox:
      form.setChecked(setting.id, std::get<bool>(setting.value));
      break;
    case ControlKind::RadioGroup:
      form.setItemIndex(setting.id, std::get<int>(setting.value));
      break;
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar:
      form.setPosition(setting.id, std::get<int>(setting.value));
      break;
    default:
      form.setText(setting.id, std::get<std::string>(setting.value));
      break;
  }
}

// Picks the Form field for each kind the same way ApplyControlSetting does.
ControlSetting CurrentSetting(const Form& form, ControlId id) {
  switch (KindOf(id)) {
    case ControlKind::CheckBox:
      return {id, form.checked(id)};
    case ControlKind::RadioGroup:
      return {id, form.itemIndex(id)};
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar:
      return {id, form.position(id)};
    default:
      return {id, form.text(id)};
  }
}

// Empty means the name is a settable input. Otherwise it gives the reason, checked in this order:
// unknown name, display edit, then a kind that holds no value.
std::string NotAnInputReason(std::string_view name) {
  const std::optional<ControlId> id = ControlByName(name);
  if (!id) return "no control of the window has this name";
  if (IsInputControl(*id)) return {};
  if (IsDisplayControl(*id)) return "a display: the tool writes it and never reads it, so it cannot be set";
  return std::string(KindName(KindOf(*id))) + ", which holds no value to set";
}

// Empty when the value is in range. For a radio group with 3 items the range is 0 ... 2, so 3
// gives "3 is not an item index 0 ... 2". A group with no items gives 0 ... -1 and rejects every
// value.
std::string IntegerProblem(ControlId id, long long value) {
  const auto outside = [&](long long low, long long high, const char* what) {
    if (value >= low && value <= high) return std::string();
    return std::to_string(value) + " is not " + what + " " + std::to_string(low) + " ... " +
           std::to_string(high);
  };
  if (KindOf(id) == ControlKind::RadioGroup) return outside(0, RadioItemCount(id) - 1, "an item index");
  const auto& entry = Catalogue().at(static_cast<std::size_t>(Index(id)));
  return outside(entry.minimum, entry.maximum, "a position in");
}

std::string TextProblem(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text, i);
    // The byte is counted from 1, so a bad first byte is reported as byte 1.
    if (length == 0) return "the text is not UTF-8 (byte " + std::to_string(i + 1) + ")";
    i += length;
  }
  return {};
}

ControlSetting ParseControlArgument(std::string_view nameEqualsValue) {
  const std::string file = "--control";
  const std::size_t equals = nameEqualsValue.find('=');
  // Only the first '=' splits the argument, so the value may itself contain '='.
  if (equals == std::string_view::npos) {
    throw IoError(file, "", Quoted(nameEqualsValue) + " is not NAME=VALUE");
  }
  const std::string name(nameEqualsValue.substr(0, equals));
  const std::string_view value = nameEqualsValue.substr(equals + 1);
  if (const std::string why = NotAnInputReason(name); !why.empty()) throw IoError(file, name, why);
  const ControlId id = *ControlByName(name);
  switch (KindOf(id)) {
    case ControlKind::CheckBox:
      // Only the exact strings 0 and 1 are accepted; words such as true are rejected.
      if (value != "0" && value != "1") throw IoError(file, name, Quoted(value) + " is not 0 or 1");
      return {id, value == "1"};
    case ControlKind::RadioGroup:
    case ControlKind::ScrollBar:
    case ControlKind::TrackBar: {
      // The value is parsed into long long and range-checked before the cast to int. A number too
      // large for int is therefore refused instead of wrapping. A leading '+', an empty value or
      // trailing characters are not whole numbers.
      long long number = 0;
      const char* last = value.data() + value.size();
      const auto [end, error] = std::from_chars(value.data(), last, number);
      if (value.empty() || error != std::errc() || end != last) {
        throw IoError(file, name, Quoted(value) + " is not a whole number");
      }
      if (const std::string why = IntegerProblem(id, number); !why.empty()) throw IoError(file, name, why);
      return {id, static_cast<int>(number)};
    }
    default:
      // Text is only checked for well-formed UTF-8; numbers in edits are not parsed here.
      if (const std::string why = TextProblem(value); !why.empty()) throw IoError(file, name, why);
      return {id, std::string(value)};
  }
}

}  // namespace bls
