// Collects every character of the game's UTF-8 text sources into a table for
// the text font, which renders them all into its glyph texture when it is
// made. Each character is kept as the code point its Shift-JIS form decodes
// back to, the form the texts have at run time; one Shift-JIS cannot carry
// is left out, as no text can hold it. The whole file is read, comments
// included: a few glyphs too many cost nothing.
//
// gen_text_characters <table.cpp> <text source>...
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

// One code point from UTF-8 at text[*at], moving *at past it; 0 for a broken sequence.
static uint32_t NextCodePoint(const std::string& text, size_t* at) {
  const unsigned char lead = static_cast<unsigned char>(text[*at]);
  *at += 1;
  int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead >= 0x80 && more == 0) return 0;
  uint32_t c = more == 0 ? lead : lead & (0x3Fu >> more);
  for (; more > 0; --more, *at += 1) {
    if (*at >= text.size() || (static_cast<unsigned char>(text[*at]) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (static_cast<unsigned char>(text[*at]) & 0x3F);
  }
  return c;
}

static bool Convert(iconv_t converter, const char* in, size_t inBytes, char* out,
                    size_t* outBytes) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  char* src = const_cast<char*>(in);
  char* dst = out;
  size_t left = *outBytes;
  if (iconv(converter, &src, &inBytes, &dst, &left) == static_cast<size_t>(-1)) return false;
  *outBytes -= left;
  return inBytes == 0;
}

// The character as the font meets it: UTF-8 to Shift-JIS and back to a code point.
static uint32_t RunTimeCodePoint(iconv_t toShiftJis, iconv_t fromShiftJis,
                                 const std::string& text, size_t from, size_t to) {
  char sjis[8];
  size_t sjisBytes = sizeof sjis;
  if (!Convert(toShiftJis, text.data() + from, to - from, sjis, &sjisBytes)) return 0;
  wchar_t back[4];
  size_t backBytes = sizeof back;
  if (!Convert(fromShiftJis, sjis, sjisBytes, reinterpret_cast<char*>(back), &backBytes)) return 0;
  return backBytes == sizeof(wchar_t) ? static_cast<uint32_t>(back[0]) : 0;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <table.cpp> <text source>...\n", argv[0]);
    return 2;
  }
  iconv_t toShiftJis = iconv_open("CP932", "UTF-8");
  iconv_t fromShiftJis = iconv_open("WCHAR_T", "CP932");
  if (toShiftJis == reinterpret_cast<iconv_t>(-1) || fromShiftJis == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "%s: no Shift-JIS conversion\n", argv[0]);
    return 1;
  }
  std::set<uint32_t> characters;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[i]);
      return 1;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    // The half-width set is in every font already.
    for (size_t at = 0; at < text.size();) {
      const size_t from = at;
      if (NextCodePoint(text, &at) < 0x80) continue;
      const uint32_t c = RunTimeCodePoint(toShiftJis, fromShiftJis, text, from, at);
      if (c != 0) characters.insert(c);
    }
  }
  iconv_close(toShiftJis);
  iconv_close(fromShiftJis);
  std::ostringstream out;
  out << "// Made by gen_text_characters from the game's text sources.\n"
         "#include <cstdint>\n\n"
         "extern const uint32_t textCharacters[];\n"
         "extern const int32_t textCharacterCount;\n\n"
         "const uint32_t textCharacters[] = {";
  int n = 0;
  for (uint32_t c : characters) {
    char code[16];
    std::snprintf(code, sizeof code, "%s0x%04X,", n % 10 == 0 ? "\n    " : " ", c);
    out << code;
    n += 1;
  }
  // Never empty, so the table is always a valid array.
  out << "\n    0};\n"
      << "const int32_t textCharacterCount = " << n << ";\n";
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out.str();
  return file ? 0 : 1;
}
