#pragma once
// The random user of the flow harness: at every key the program waits for, it
// looks at the screen and types a short phrase that is mostly what that
// screen asks for (a listed entry, T or S, a small count, a number, a menu
// key), sometimes anything at all, so that the dialogue goes somewhere and
// also off its main roads.
#include <string>
#include <vector>

#include "console/frame.h"
#include "console/scripted_terminal.h"
#include "flow_keys.h"
#include "console/cp437.h"

// The rows of a screen as code page 437 bytes, one line each, searched for
// the program's texts many times a key.
struct ScreenBytes {
  explicit ScreenBytes(const Frame& frame) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) bytes += static_cast<char>(frame.at(row, column).character);
      bytes += '\n';
    }
  }
  std::string bytes;
};

class FlowKeyGenerator {
 public:
  FlowKeyGenerator(std::uint64_t seed, int listedEntries) : random_(seed), listedEntries_(listedEntries) {}

  KeyList NextPhrase(const Frame& frame) { return Phrase(ScreenBytes(frame)); }

 private:
  KeyList Phrase(const ScreenBytes& screen) {
    if (random_.Chance(7)) return AnyKeys();
    if (Shows(screen, "QUAL' E' LA SCELTA")) return Choice();
    if (Shows(screen, "(T/S)")) return Answer("TSts", 90);
    if (Shows(screen, "A = Aggiungere")) return {std::string(1, random_.OneOf("AEMaem\r\r\r"))};
    if (Shows(screen, "1 - Inserisci")) return RecordMenu();
    if (Shows(screen, "NUMERO DELLO SCHEMA DI CARICO DA CANCELLARE") ||
        Shows(screen, "Numero dello schema di carico da copiare")) {
      return WithEnter(SmallCount(4));
    }
    if (Shows(screen, "(S/N)?")) return {std::string(1, random_.OneOf("SNsnN\r"))};
    if (Shows(screen, "Premere un tasto")) return {random_.Chance(80) ? kEnterKey : std::string(1, 'x')};
    if (Shows(screen, "Nome del nuovo file")) return WithEnter(FileName());
    if (Shows(screen, "(R=rettangolare,G=generica)") && !Shows(screen, "base (m)") && !Shows(screen, "area (m")) {
      return Answer("RGrgX", 90);
    }
    if (Shows(screen, "Tipo di asta") && !Shows(screen, "Tipo di sezione")) return Answer("TWtwX", 90);
    if (Shows(screen, "Codice di vincolo") && !Shows(screen, "Costante elastica")) return WithEnter(Restraint());
    if (Shows(screen, "Ascissa e ordinata") && !Shows(screen, "Codice di vincolo")) {
      return WithEnter(Number() + "," + Number());
    }
    if (Shows(screen, "Numero")) return random_.Chance(60) ? WithEnter(SmallCount(3)) : FieldPhrase();
    return FieldPhrase();
  }

  static bool Shows(const ScreenBytes& screen, const std::string& utf8) {
    return screen.bytes.find(Cp437(utf8)) != std::string::npos;
  }

  KeyList WithEnter(const std::string& typed) {
    KeyList keys = Typed(typed);
    keys.push_back(kEnterKey);
    return keys;
  }
  static KeyList Typed(const std::string& text) {
    KeyList keys;
    for (const char byte : text) keys.emplace_back(1, byte);
    return keys;
  }
  KeyList Answer(const std::string& letters, int percent) {
    if (!random_.Chance(percent)) return FieldPhrase();
    return WithEnter(std::string(1, random_.OneOf(letters)));
  }

  // The file list: mostly an existing entry or 0, sometimes something odd.
  KeyList Choice() {
    if (random_.Chance(10)) return WithEnter(Number());
    if (listedEntries_ == 0 || random_.Chance(30)) return WithEnter("0");
    return WithEnter(std::to_string(random_.Between(1, listedEntries_)));
  }

  KeyList RecordMenu() {
    const int pick = random_.Below(100);
    if (pick < 45) return {kEnterKey};
    if (pick < 90) {
      KeyList keys{std::string(1, random_.OneOf("123"))};
      const KeyList number = WithEnter(random_.Chance(85) ? SmallCount(6) : Number());
      keys.insert(keys.end(), number.begin(), number.end());
      return keys;
    }
    return AnyKeys();
  }

  std::string SmallCount(int highest) {
    if (random_.Chance(8)) return Number();
    return std::to_string(random_.Between(0, highest));
  }

  // A number as a user types it: whole or decimal, negative, with a decimal
  // comma, an exponent, too many digits, or a stray letter.
  std::string Number() {
    std::string text;
    if (random_.Chance(20)) text += '-';
    const int digits = random_.Chance(10) ? random_.Between(7, 12) : random_.Between(1, 3);
    for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random_.Below(10));
    const int tail = random_.Below(100);
    if (tail < 30) {
      text += '.';
      text += std::to_string(random_.Between(0, 99));
    } else if (tail < 40) {
      text += ',';
      text += std::to_string(random_.Between(0, 9));
    } else if (tail < 44) {
      text += "E" + std::to_string(random_.Between(-40, 40));
    } else if (tail < 47) {
      text += random_.OneOf("abxR ");
    }
    return text;
  }

  std::string FileName() {
    const int pick = random_.Below(100);
    // Names the wizard must refuse (a leading full stop) or shorten (a typed extension).
    if (pick < 5) return random_.Chance(50) ? "." : "..";
    if (pick < 10) return "";
    if (pick < 15) {
      static const std::vector<std::string> kOdd{".NASCOSTO", "NUOVO.qdx", "NUOVO.QDX", "ABCDEFGH.Qdx", ".qdx"};
      return kOdd[static_cast<std::size_t>(random_.Below(static_cast<int>(kOdd.size())))];
    }
    if (pick < 18) return "PORTAL";
    std::string name;
    const int length = random_.Between(1, pick < 25 ? 12 : 8);
    for (int i = 0; i < length; ++i) name += random_.OneOf("ABCDEFGHIJKLMNOPQRSTUVWXYZabcxyz0123456789_-. ");
    return name;
  }

  std::string Restraint() {
    std::string code;
    const int length = random_.Chance(90) ? 3 : random_.Between(0, 5);
    for (int i = 0; i < length; ++i) code += random_.OneOf("0011Cc2");
    return code;
  }

  // Typing in an input field: characters, editing keys, and a way out.
  KeyList FieldPhrase() {
    if (random_.Chance(6)) return KeyList(static_cast<std::size_t>(random_.Between(5, 60)), kEnterKey);
    KeyList keys;
    const int length = random_.Between(0, 8);
    for (int i = 0; i < length; ++i) keys.push_back(FieldKey());
    static const std::vector<std::string> kWaysOut{kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEscKey, kPgUpKey, kPgDnKey};
    keys.push_back(kWaysOut[static_cast<std::size_t>(random_.Below(static_cast<int>(kWaysOut.size())))]);
    return keys;
  }

  std::string FieldKey() {
    const int pick = random_.Below(100);
    if (pick < 40) return std::string(1, static_cast<char>('0' + random_.Below(10)));
    if (pick < 50) return std::string(1, random_.OneOf(".-,."));
    if (pick < 62) return std::string(1, random_.OneOf("TSAEMRGWCtsxyz "));
    static const std::vector<std::string> kEditing{kBackspaceKey, kDeleteKey, kLeftKey, kRightKey, kHomeKey,
                                                   kEndKey,       kInsertKey, kUpKey,   kDownKey};
    if (pick < 92) return kEditing[static_cast<std::size_t>(random_.Below(static_cast<int>(kEditing.size())))];
    return AnyKey();
  }

  // Any key at all: a byte (also control bytes and code page 437 letters) or
  // an extended key.
  std::string AnyKey() {
    if (random_.Chance(70)) return std::string(1, static_cast<char>(random_.Between(1, 255)));
    return ExtendedKey(static_cast<char>(random_.Between(1, 140)));
  }
  KeyList AnyKeys() {
    KeyList keys;
    const int length = random_.Between(1, 4);
    for (int i = 0; i < length; ++i) keys.push_back(AnyKey());
    return keys;
  }

  FlowRandom random_;
  int listedEntries_;
};

// The scripted terminal with the random user behind it: when the script runs
// dry and the key budget is not spent, the user types the next phrase for the
// screen in front of it. Every key read is kept, so that a plain scripted
// terminal given the same keys replays the run exactly.
// A scripted terminal whose script may end in a signal key (flow_keys.h).
class SignallingTerminal : public ScriptedTerminal {
 public:
  std::string PollKey() override {
    std::string key = ScriptedTerminal::PollKey();
    ThrowIfSignalKey(key);
    return key;
  }
};

class RandomUserTerminal : public ScriptedTerminal {
 public:
  // `endingSignal`: the key typed once the budget is spent (a signal key), or
  // none, when the keys just run out.
  RandomUserTerminal(FlowKeyGenerator generator, std::size_t keyBudget, std::string endingSignal = {})
      : generator_(std::move(generator)), keyBudget_(keyBudget), endingSignal_(std::move(endingSignal)) {}

  std::string ReadKey() override {
    if (keysLeft() == 0 && keysRead() < keyBudget_) {
      KeyList phrase = generator_.NextPhrase(screen_);
      if (phrase.size() > keyBudget_ - keysRead()) phrase.resize(keyBudget_ - keysRead());
      Keys(phrase);
    }
    if (keysLeft() == 0 && keysRead() >= keyBudget_ && !endingSignal_.empty()) {
      Keys({endingSignal_});
      endingSignal_.clear();
    }
    return ScriptedTerminal::ReadKey();  // reads through PollKey, which keeps the key
  }
  std::string PollKey() override {
    std::string key = Kept(ScriptedTerminal::PollKey());
    ThrowIfSignalKey(key);
    return key;
  }
  // Only the screen in front of the user is kept: a long run would otherwise
  // keep thousands of frames that nobody reads.
  void Present(const Frame& frame) override { screen_ = frame; }
  const KeyList& keysTyped() const { return typed_; }

 private:
  std::string Kept(std::string key) {
    if (!key.empty()) typed_.push_back(key);
    return key;
  }
  FlowKeyGenerator generator_;
  std::size_t keyBudget_;
  std::string endingSignal_;
  Frame screen_;
  KeyList typed_;
};
