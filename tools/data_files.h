// Small file helpers for the data generators and their tests: reading and writing a
// file whole, and running a generator into a folder.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// The data folder the build writes into: from the environment when CTest passes it,
// else the folder the build was configured with.
inline std::string GameDataDir() {
  const char* dir = std::getenv("GAME_DATA_DIR");
#ifdef GAME_DATA_DIR_BUILT
  return dir ? dir : GAME_DATA_DIR_BUILT;
#else
  return dir ? dir : "game";
#endif
}

// Runs a generator with its arguments; true when it exits with 0.
inline bool RunGenerator(const std::string& exe, const std::vector<std::string>& args) {
  std::string cmd = "\"" + exe + "\"";
  for (const std::string& a : args) cmd += " \"" + a + "\"";
  return std::system(cmd.c_str()) == 0;
}

inline uint32_t ReadLe32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
inline uint16_t ReadLe16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }
inline uint32_t ReadBe32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}
inline uint16_t ReadBe16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }
