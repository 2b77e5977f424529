// What one fuzz input does to the file loaders, shared by the libFuzzer
// programs and by the test that replays the kept inputs. Each function
// returns normally when every check holds and ends the process with a
// message naming the broken check otherwise.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bls::test {

// The bytes as a project file. Refused: one IoError whose message names the
// file and holds no raw byte of it. Taken: applied to a fresh window state,
// written again and read again, it gives the same file, and the window state
// holds what the file says.
void RunProjectFile(const std::uint8_t* data, std::size_t size);

// The bytes as a measured-data CSV. Refused: as above. Taken: written and
// read again, the peaks are the same to the bit; put into the window's table
// (when their angles fit) and read back, they are the same peaks in table
// order; when they do not fit, the table is refused and left as it was.
void RunMeasuredCsv(const std::uint8_t* data, std::size_t size);

}  // namespace bls::test
