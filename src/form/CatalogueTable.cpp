// The experimental data table: 14 columns A1..A14 in two blocks of seven,
// each with an include box, an angle edit (degrees) and a frequency and an
// uncertainty edit (GHz) for each of the rows R, S_1, S_2, S_3, S_4.
#include <array>
#include <string>

#include "form/CatalogueBuilder.h"
#include "form/MeasuredTable.h"

namespace bls::catalogue {

namespace {

using enum ControlId;

// clang-format off
constexpr std::array<TableColumnControls, kTableColumns> kColumns = {{
    {CheckBox1,  Edit15,  {Edit2,   Edit10,  Edit3,   Edit11,  Edit7,   Edit12,  Edit8,   Edit13,  Edit9,   Edit14}},
    {CheckBox2,  Edit27,  {Edit28,  Edit29,  Edit30,  Edit31,  Edit32,  Edit33,  Edit34,  Edit35,  Edit36,  Edit37}},
    {CheckBox3,  Edit49,  {Edit50,  Edit51,  Edit52,  Edit53,  Edit54,  Edit55,  Edit56,  Edit57,  Edit58,  Edit59}},
    {CheckBox4,  Edit71,  {Edit72,  Edit73,  Edit74,  Edit75,  Edit76,  Edit77,  Edit78,  Edit79,  Edit80,  Edit81}},
    {CheckBox5,  Edit93,  {Edit94,  Edit95,  Edit96,  Edit97,  Edit98,  Edit99,  Edit100, Edit101, Edit102, Edit103}},
    {CheckBox6,  Edit115, {Edit116, Edit117, Edit118, Edit119, Edit120, Edit121, Edit122, Edit123, Edit124, Edit125}},
    {CheckBox7,  Edit141, {Edit142, Edit143, Edit144, Edit145, Edit146, Edit147, Edit148, Edit149, Edit150, Edit151}},
    {CheckBox8,  Edit16,  {Edit17,  Edit18,  Edit19,  Edit20,  Edit26,  Edit21,  Edit22,  Edit23,  Edit24,  Edit25}},
    {CheckBox15, Edit38,  {Edit39,  Edit40,  Edit41,  Edit42,  Edit43,  Edit44,  Edit45,  Edit46,  Edit47,  Edit48}},
    {CheckBox16, Edit60,  {Edit61,  Edit62,  Edit63,  Edit64,  Edit65,  Edit66,  Edit67,  Edit68,  Edit69,  Edit70}},
    {CheckBox17, Edit82,  {Edit83,  Edit84,  Edit85,  Edit86,  Edit87,  Edit88,  Edit89,  Edit90,  Edit91,  Edit92}},
    {CheckBox18, Edit104, {Edit105, Edit106, Edit107, Edit108, Edit109, Edit110, Edit111, Edit112, Edit113, Edit114}},
    {CheckBox19, Edit126, {Edit127, Edit128, Edit129, Edit130, Edit131, Edit132, Edit133, Edit134, Edit135, Edit136}},
    {CheckBox20, Edit152, {Edit153, Edit154, Edit155, Edit156, Edit157, Edit158, Edit159, Edit160, Edit161, Edit162}},
}};

// Default data of A1..A9 (included): angle in degrees, R frequency and
// uncertainty, S_1 frequency and uncertainty in GHz. A10..A14 and every
// S_2..S_4 cell start empty and unchecked.
constexpr std::array<std::array<const char*, 5>, 9> kDefaults = {{
    {"40", "9.3",  "0.2", "12.5", "0.3"},
    {"45", "9.8",  "0.2", "13.2", "0.3"},
    {"50", "10.7", "0.2", "13.8", "0.3"},
    {"55", "11.3", "0.2", "14.2", "0.3"},
    {"60", "11.9", "0.3", "14.8", "0.3"},
    {"65", "12.1", "0.2", "15.2", "0.3"},
    {"70", "12.5", "0.3", "15.4", "0.3"},
    {"75", "12.7", "0.3", "15.6", "0.4"},
    {"77", "12.8", "0.3", "15.8", "0.4"},
}};
// clang-format on

}  // namespace

void AddExperimentalTable(Builder& b) {
  b.groupBox(GroupBox4, {4, 79, 438, 290},
             "Experimental data: Angles of incidence / phonon frequencies + uncertainties (GHz)");
  const auto g = GroupBox4;
  for (std::size_t c = 0; c < kColumns.size(); ++c) {
    const TableColumnControls& col = kColumns[c];
    const bool hasData = c < kDefaults.size();
    const auto text = [&](std::size_t i) { return std::string(hasData ? kDefaults[c][i] : ""); };
    const int k = static_cast<int>(c % 7);
    const int dy = c < 7 ? 0 : 138;  // second block
    // The last two include boxes of a block sit one pixel left of the 58-px
    // pitch.
    const int includeLeft = k < 5 ? 33 + 58 * k : (k == 5 ? 322 : 380);
    b.checkBox(col.include, g, {includeLeft, 17 + dy, 15, 15}, "", hasData);
    b.dataEdit(col.angle, g, {48 + 58 * k, 14 + dy, 19, 21}, clRed, text(0)).background = clSilver;
    for (std::size_t row = 0; row < 5; ++row) {
      const int top = 38 + 22 * static_cast<int>(row) + dy;
      const bool measured = row < 2;  // only R and S_1 have data
      // 27 px rather than 28: a 28-px frequency edit would run one pixel
      // into the uncertainty edit that starts at 58 + 58k.
      b.dataEdit(col.cells[2 * row], g, {31 + 58 * k, top, 27, 21}, clRed,
                 measured ? text(1 + 2 * row) : std::string());
      b.dataEdit(col.cells[2 * row + 1], g, {58 + 58 * k, top, 26, 21}, clRed,
                 measured ? text(2 + 2 * row) : std::string());
    }
  }
}

}  // namespace bls::catalogue

namespace bls {

const TableColumnControls& TableColumnControlsOf(int k) {
  return catalogue::kColumns.at(static_cast<std::size_t>(k));
}

}  // namespace bls
