/*
 * Checks how a `--control NAME=VALUE` argument becomes a ControlSetting and how that setting lands
 * on a Form. ParseControlArgument turns one argument into a control id and a typed value, or
 * throws an IoError whose file is "--control", whose field is the control name it read and whose
 * reason says why. ApplyControlSetting then stores a parsed setting on a Form. Reading the setting
 * back through the Form's getter for that kind shows where it went.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "io/ControlValues.h"
#include "io/IoError.h"

namespace bls::test {
namespace {

using enum ControlId;

// The expected value's type follows the control's kind: text for edits and mask edits, bool for
// check boxes, and int for radio groups, scroll bars and the track bar. Comparing the variants
// therefore checks the kind as well as the value.
TEST(ControlArgument, TakesEachKindOfInputAsAUserSetsIt) {
  struct Case {
    const char* argument;
    ControlId id;
    std::variant<std::string, bool, int> value;
  };
  // Only the first "=" splits the name from the value, so Edit15 keeps "4,5 x=1" whole. Edit text
  // is taken as typed, even when empty or when a number is too large for a double.
  const Case cases[] = {
      {"Edit4=600", Edit4, std::string("600")},
      {"Edit4=", Edit4, std::string("")},                  // an emptied edit
      {"Edit15=4,5 x=1", Edit15, std::string("4,5 x=1")},  // any text, "=" included
      {"MaskEdit5=1.0E+60", MaskEdit5, std::string("1.0E+60")},
      {"Edit2=\xC2\xB5", Edit2, std::string("\xC2\xB5")},  // UTF-8
      {"CheckBox22=0", CheckBox22, false},
      {"CheckBox25=1", CheckBox25, true},
      {"RadioGroup3=0", RadioGroup3, 0},
      {"RadioGroup3=13", RadioGroup3, 13},  // "Angle_14"
      {"RadioGroup5=3", RadioGroup5, 3},
      {"ScrollBar5=-750", ScrollBar5, -750},
      {"ScrollBar1=3999", ScrollBar1, 3999},
      {"ScrollBar4=20000000", ScrollBar4, 20000000},
      {"TrackBar1=1000", TrackBar1, 1000},
  };
  for (const Case& c : cases) {
    const ControlSetting setting = ParseControlArgument(c.argument);
    EXPECT_EQ(setting.id, c.id) << c.argument;
    EXPECT_EQ(setting.value, c.value) << c.argument;
  }
}

// Where no name could be read, as in "Edit4" without "=" or in "=5", the field is empty. In every
// other case the field is the name exactly as given, raw bytes included.
TEST(ControlArgument, RefusesWhatAUserCannotSet) {
  struct Case {
    const char* argument;
    const char* field;
    const char* reason;  // a part of it
  };
  const Case cases[] = {
      {"Edit4", "", "NAME=VALUE"},
      {"=5", "", "no control"},
      {"Edit999=1", "Edit999", "no control"},
      {"Edit\x01\xFF=1", "Edit\x01\xFF", "no control"},
      {"MaskEdit41=5", "MaskEdit41", "display"},
      {"MaskEdit2=440", "MaskEdit2", "display"},
      {"Edit186=1", "Edit186", "display"},
      {"Button5=1", "Button5", "button"},
      {"GroupBox4=x", "GroupBox4", "group box"},
      {"CheckBox22=2", "CheckBox22", "0 or 1"},
      {"CheckBox22=true", "CheckBox22", "0 or 1"},
      {"CheckBox22=", "CheckBox22", "0 or 1"},
      {"RadioGroup3=14", "RadioGroup3", "item index"},
      {"RadioGroup3=-1", "RadioGroup3", "item index"},
      {"RadioGroup4=1.0", "RadioGroup4", "whole number"},
      {"ScrollBar1=0", "ScrollBar1", "1 ... 3999"},
      {"ScrollBar5=751", "ScrollBar5", "-750 ... 750"},
      {"ScrollBar5=+5", "ScrollBar5", "whole number"},
      {"TrackBar1= 5", "TrackBar1", "whole number"},
      {"TrackBar1=99999999999999999999", "TrackBar1", "whole number"},
      {"TrackBar1=", "TrackBar1", "whole number"},
      {"Edit4=\xFF", "Edit4", "UTF-8"},
      {"Edit4=\xED\xA0\x80", "Edit4", "UTF-8"},  // a surrogate
      {"Edit4=\xC0\xAF", "Edit4", "UTF-8"},      // an overlong "/"
  };
  for (const Case& c : cases) {
    try {
      ParseControlArgument(c.argument);
      ADD_FAILURE() << c.argument << " was taken";
    } catch (const IoError& error) {
      EXPECT_EQ(error.file(), "--control") << c.argument;
      EXPECT_EQ(error.field(), c.field) << c.argument;
      // The field may hold raw bytes, as in the third case, but the message built from it must
      // still come out printable.
      EXPECT_EQ(Printable(error.what()), error.what());
      EXPECT_NE(error.reason().find(c.reason), std::string::npos) << c.argument << ": " << error.what();
    }
  }
}

// All five values are applied to the same form before any is read, so no setting may disturb
// another control's slot.
TEST(ControlArgument, AppliedValuesAreStoredAsTyped) {
  Form form;
  for (const char* argument :
       {"Edit4=600", "CheckBox22=0", "RadioGroup3=13", "ScrollBar5=-750", "TrackBar1=1"}) {
    ApplyControlSetting(ParseControlArgument(argument), form);
  }
  EXPECT_EQ(form.text(Edit4), "600");
  EXPECT_FALSE(form.checked(CheckBox22));
  EXPECT_EQ(form.itemIndex(RadioGroup3), 13);
  EXPECT_EQ(form.position(ScrollBar5), -750);
  EXPECT_EQ(form.position(TrackBar1), 1);
  // Storing raises no event: the displays a slider's event writes stay empty.
  EXPECT_EQ(form.text(Edit189), "");
}

}  // namespace
}  // namespace bls::test
