// The experimental data table: 14 columns A1..A14 in two blocks of seven,
// each with an include box, an angle edit (degrees) and a frequency and an
// uncertainty edit (GHz) for each of the rows R, S_1, S_2, S_3, S_4.
#include <array>
#include <string>

#include "form/CatalogueBuilder.h"

namespace bls::catalogue {

namespace {

using enum ControlId;

struct Mode {
  ControlId frequency;
  ControlId uncertainty;
  const char* frequencyText;
  const char* uncertaintyText;
};

struct Column {
  ControlId include;
  bool included;
  ControlId angle;
  const char* angleText;
  std::array<Mode, 5> modes;  // R, S_1, S_2, S_3, S_4
};

// The S_2..S_4 cells are empty: nothing reads them.
constexpr std::array<Column, 14> kColumns = {{
    {CheckBox1,
     true,
     Edit15,
     "40",
     {{{Edit2, Edit10, "9.3", "0.2"},
       {Edit3, Edit11, "12.5", "0.3"},
       {Edit7, Edit12, "", ""},
       {Edit8, Edit13, "", ""},
       {Edit9, Edit14, "", ""}}}},
    {CheckBox2,
     true,
     Edit27,
     "45",
     {{{Edit28, Edit29, "9.8", "0.2"},
       {Edit30, Edit31, "13.2", "0.3"},
       {Edit32, Edit33, "", ""},
       {Edit34, Edit35, "", ""},
       {Edit36, Edit37, "", ""}}}},
    {CheckBox3,
     true,
     Edit49,
     "50",
     {{{Edit50, Edit51, "10.7", "0.2"},
       {Edit52, Edit53, "13.8", "0.3"},
       {Edit54, Edit55, "", ""},
       {Edit56, Edit57, "", ""},
       {Edit58, Edit59, "", ""}}}},
    {CheckBox4,
     true,
     Edit71,
     "55",
     {{{Edit72, Edit73, "11.3", "0.2"},
       {Edit74, Edit75, "14.2", "0.3"},
       {Edit76, Edit77, "", ""},
       {Edit78, Edit79, "", ""},
       {Edit80, Edit81, "", ""}}}},
    {CheckBox5,
     true,
     Edit93,
     "60",
     {{{Edit94, Edit95, "11.9", "0.3"},
       {Edit96, Edit97, "14.8", "0.3"},
       {Edit98, Edit99, "", ""},
       {Edit100, Edit101, "", ""},
       {Edit102, Edit103, "", ""}}}},
    {CheckBox6,
     true,
     Edit115,
     "65",
     {{{Edit116, Edit117, "12.1", "0.2"},
       {Edit118, Edit119, "15.2", "0.3"},
       {Edit120, Edit121, "", ""},
       {Edit122, Edit123, "", ""},
       {Edit124, Edit125, "", ""}}}},
    {CheckBox7,
     true,
     Edit141,
     "70",
     {{{Edit142, Edit143, "12.5", "0.3"},
       {Edit144, Edit145, "15.4", "0.3"},
       {Edit146, Edit147, "", ""},
       {Edit148, Edit149, "", ""},
       {Edit150, Edit151, "", ""}}}},
    {CheckBox8,
     true,
     Edit16,
     "75",
     {{{Edit17, Edit18, "12.7", "0.3"},
       {Edit19, Edit20, "15.6", "0.4"},
       {Edit26, Edit21, "", ""},
       {Edit22, Edit23, "", ""},
       {Edit24, Edit25, "", ""}}}},
    {CheckBox15,
     true,
     Edit38,
     "77",
     {{{Edit39, Edit40, "12.8", "0.3"},
       {Edit41, Edit42, "15.8", "0.4"},
       {Edit43, Edit44, "", ""},
       {Edit45, Edit46, "", ""},
       {Edit47, Edit48, "", ""}}}},
    {CheckBox16,
     false,
     Edit60,
     "",
     {{{Edit61, Edit62, "", ""},
       {Edit63, Edit64, "", ""},
       {Edit65, Edit66, "", ""},
       {Edit67, Edit68, "", ""},
       {Edit69, Edit70, "", ""}}}},
    {CheckBox17,
     false,
     Edit82,
     "",
     {{{Edit83, Edit84, "", ""},
       {Edit85, Edit86, "", ""},
       {Edit87, Edit88, "", ""},
       {Edit89, Edit90, "", ""},
       {Edit91, Edit92, "", ""}}}},
    {CheckBox18,
     false,
     Edit104,
     "",
     {{{Edit105, Edit106, "", ""},
       {Edit107, Edit108, "", ""},
       {Edit109, Edit110, "", ""},
       {Edit111, Edit112, "", ""},
       {Edit113, Edit114, "", ""}}}},
    {CheckBox19,
     false,
     Edit126,
     "",
     {{{Edit127, Edit128, "", ""},
       {Edit129, Edit130, "", ""},
       {Edit131, Edit132, "", ""},
       {Edit133, Edit134, "", ""},
       {Edit135, Edit136, "", ""}}}},
    {CheckBox20,
     false,
     Edit152,
     "",
     {{{Edit153, Edit154, "", ""},
       {Edit155, Edit156, "", ""},
       {Edit157, Edit158, "", ""},
       {Edit159, Edit160, "", ""},
       {Edit161, Edit162, "", ""}}}},
}};

}  // namespace

void AddExperimentalTable(Builder& b) {
  b.groupBox(GroupBox4, {4, 79, 438, 290},
             "Experimental data: Angles of incidence / phonon frequencies + uncertainties (GHz)");
  const auto g = GroupBox4;
  for (int c = 0; c < 14; ++c) {
    const Column& col = kColumns[static_cast<std::size_t>(c)];
    const int k = c % 7;
    const int dy = c < 7 ? 0 : 138;  // second block
    // The last two include boxes of a block sit one pixel left of the 58-px
    // pitch.
    const int includeLeft = k < 5 ? 33 + 58 * k : (k == 5 ? 322 : 380);
    b.checkBox(col.include, g, {includeLeft, 17 + dy, 15, 15}, "", col.included);
    ControlSpec& angle = b.dataEdit(col.angle, g, {48 + 58 * k, 14 + dy, 19, 21}, clRed, col.angleText);
    angle.background = clSilver;
    for (int row = 0; row < 5; ++row) {
      const Mode& mode = col.modes[static_cast<std::size_t>(row)];
      const int top = 38 + 22 * row + dy;
      // 27 px rather than 28: a 28-px frequency edit would run one pixel
      // into the uncertainty edit that starts at 58 + 58k.
      b.dataEdit(mode.frequency, g, {31 + 58 * k, top, 27, 21}, clRed, mode.frequencyText);
      b.dataEdit(mode.uncertainty, g, {58 + 58 * k, top, 26, 21}, clRed, mode.uncertaintyText);
    }
  }
}

}  // namespace bls::catalogue
