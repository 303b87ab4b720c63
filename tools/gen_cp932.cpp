// Turns a C++ source whose string literals hold UTF-8 text into the same source with
// those texts as Shift-JIS (CP932) bytes, written as octal escapes, so any compiler
// builds the game's texts byte for byte alike:
//   gen_cp932 <UTF-8 source> <generated source>
// Comments and everything outside the literals are copied as they stand. A text that
// CP932 cannot hold, or non-ASCII text anywhere but in a comment or a plain literal,
// stops the build.
#include <iconv.h>

#include <cstdio>
#include <string>

static bool ReadWhole(const char* path, std::string* text) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, got);
  bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

static bool WriteWhole(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

static bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

static bool IsWordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// One run of non-ASCII UTF-8 text as CP932 bytes, each an escape of three octal
// digits: unlike a hex escape it cannot swallow the letter or digit after it.
static bool AppendCp932(iconv_t converter, const std::string& utf8, std::string* out) {
  std::string cp932(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = &cp932[0];
  size_t dstLeft = cp932.size();
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return false;
  cp932.resize(cp932.size() - dstLeft);
  for (unsigned char byte : cp932) {
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    *out += escape;
  }
  return true;
}

struct Source {
  const std::string& text;
  const char* path;
  size_t at;
  int line;
};

static bool Fail(const Source& s, const char* what) {
  std::fprintf(stderr, "%s:%d: %s\n", s.path, s.line, what);
  return false;
}

// Copies one literal from its opening quote; a plain string literal's UTF-8 runs
// become CP932 escapes.
static bool CopyLiteral(Source& s, bool plainString, iconv_t converter, std::string* out) {
  const char quote = s.text[s.at];
  *out += quote;
  ++s.at;
  while (s.at < s.text.size()) {
    char c = s.text[s.at];
    if (c == '\n') return Fail(s, "literal runs past the end of its line");
    if (c == quote) {
      *out += c;
      ++s.at;
      return true;
    }
    if (c == '\\' && s.at + 1 < s.text.size()) {
      // An escape is ASCII and copied as it stands, \" and \\ among them.
      *out += s.text.substr(s.at, 2);
      s.at += 2;
      continue;
    }
    if (IsAscii(c)) {
      *out += c;
      ++s.at;
      continue;
    }
    if (!plainString) return Fail(s, "non-ASCII text in a character or prefixed literal");
    size_t end = s.at;
    while (end < s.text.size() && !IsAscii(s.text[end])) ++end;
    if (!AppendCp932(converter, s.text.substr(s.at, end - s.at), out)) {
      return Fail(s, "text that Shift-JIS cannot hold");
    }
    s.at = end;
  }
  return Fail(s, "literal without its closing quote");
}

static bool Convert(Source& s, iconv_t converter, std::string* out) {
  const std::string& t = s.text;
  while (s.at < t.size()) {
    char c = t[s.at];
    if (c == '\n') ++s.line;
    if (c == '/' && s.at + 1 < t.size() && t[s.at + 1] == '/') {
      size_t end = t.find('\n', s.at);
      if (end == std::string::npos) end = t.size();
      *out += t.substr(s.at, end - s.at);
      s.at = end;
    } else if (c == '/' && s.at + 1 < t.size() && t[s.at + 1] == '*') {
      size_t end = t.find("*/", s.at + 2);
      if (end == std::string::npos) return Fail(s, "comment without its end");
      end += 2;
      for (size_t i = s.at; i < end; ++i) s.line += t[i] == '\n' ? 1 : 0;
      *out += t.substr(s.at, end - s.at);
      s.at = end;
    } else if (c == '"' || c == '\'') {
      // A literal right after a word has a prefix (u8, L, R...); raw strings are
      // not needed by the texts and not understood here.
      bool prefixed = s.at > 0 && IsWordChar(t[s.at - 1]);
      if (prefixed && c == '"' && t[s.at - 1] == 'R') return Fail(s, "raw string literal");
      if (!CopyLiteral(s, c == '"' && !prefixed, converter, out)) return false;
    } else if (c >= '0' && c <= '9' && (s.at == 0 || !IsWordChar(t[s.at - 1]))) {
      // A number, digit separators (1'000) included.
      while (s.at < t.size() && (IsWordChar(t[s.at]) || t[s.at] == '.' || t[s.at] == '\'')) {
        *out += t[s.at++];
      }
    } else if (!IsAscii(c)) {
      return Fail(s, "non-ASCII text outside a literal or comment");
    } else {
      *out += c;
      ++s.at;
    }
  }
  return true;
}

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_cp932 <UTF-8 source> <generated source>\n");
    return 2;
  }
  std::string text;
  if (!ReadWhole(argv[1], &text)) {
    std::fprintf(stderr, "gen_cp932: cannot read %s\n", argv[1]);
    return 1;
  }
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "gen_cp932: this system's iconv has no CP932\n");
    return 1;
  }
  // Diagnostics and debug lines point at the UTF-8 source, where the texts are edited.
  std::string out = "#line 1 \"" + std::string(argv[1]) + "\"\n";
  Source source{text, argv[1], 0, 1};
  bool ok = Convert(source, converter, &out);
  iconv_close(converter);
  if (!ok) return 1;
  if (!WriteWhole(argv[2], out)) {
    std::fprintf(stderr, "gen_cp932: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
