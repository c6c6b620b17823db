#include "platform/runner/Options.hpp"

#include <iostream>
#include <optional>

#include "platform/runner/DecimalNumber.hpp"

namespace cc {

namespace {

double secondsOption(const std::string& text) {
    if (const std::optional<double> v = parseSeconds(text)) return *v;
    throw OptionsError("--seconds wants a number of seconds from 0 to 10000000, got \"" + text +
                       "\"");
}

int fpsOption(const std::string& text) {
    const std::optional<int> n = parseCount(text);
    if (!n || *n < 15 || *n > 240)
        throw OptionsError("--fps wants frames a second from 15 to 240, got \"" + text + "\"");
    return *n;
}

double childAimOption(const std::string& text) {
    const std::optional<double> v = parseDecimal(text);
    if (!v || *v <= 0 || *v > 30)
        throw OptionsError("--child-aim wants millimetres above 0 and at most 30, got \"" + text +
                           "\"");
    return *v;
}

std::uint32_t seedOption(const std::string& option, const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 10 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long long v = digits ? std::stoull(text) : 0;
    if (!digits || v > 4294967295ULL)
        throw OptionsError(option + " wants a whole number from 0 to 4294967295, got \"" + text +
                           "\"");
    return static_cast<std::uint32_t>(v);
}

int monkeyEventsOption(const std::string& text) {
    const std::optional<int> n = parseCount(text);
    if (!n || *n < 1 || *n > 10000000)
        throw OptionsError("--monkey wants a number of gestures from 1 to 10000000, got \"" + text +
                           "\"");
    return *n;
}

// Text made of digits alone is meant as an index, so one that parseCount refuses is an error here;
// startScene would otherwise go on to look for a scene of that name. Other texts pass unchanged.
std::string sceneOption(const std::string& text) {
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && !parseCount(text)) throw OptionsError("--scene: no build index can be " + text);
    return text;
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) throw OptionsError(a + " needs a value");
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--print-input") {
            o.printInput = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--fresh") {
            o.fresh = true;
        } else if (a == "--scene") {
            o.scene = sceneOption(value());
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--monkey") {
            const std::uint32_t seed = seedOption(a, value());
            o.monkey = MonkeyPlay{seed, monkeyEventsOption(value())};
        } else if (a == "--log") {
            o.logFile = value();
        } else if (a == "--analytics-events") {
            o.analyticsFile = value();
        } else if (a == "--seconds") {
            o.seconds = secondsOption(value());
        } else if (a == "--fps") {
            o.fps = fpsOption(value());
        } else if (a == "--child-aim") {
            o.childAim = childAimOption(value());
        } else if (a == "--seed") {
            o.seed = seedOption(a, value());
        } else if (a == "--data") {
            o.dataDir = value();
        } else if (a == "--window") {
            const std::string v = value();
            const auto x = v.find('x');
            const std::optional<int> w =
                x == std::string::npos ? std::nullopt : parseCount(v.substr(0, x));
            const std::optional<int> h =
                x == std::string::npos ? std::nullopt : parseCount(v.substr(x + 1));
            if (!w || !h || *w < 160 || *h < 120 || *w > 16384 || *h > 16384)
                throw OptionsError("--window wants WIDTHxHEIGHT, e.g. 1200x800, got \"" + v + "\"");
            o.windowWidth = *w;
            o.windowHeight = *h;
        } else {
            throw OptionsError("unknown option \"" + a + "\" (see --help)");
        }
    }
    if (o.printInput && (!o.script || o.headless))
        throw OptionsError("--print-input needs a --script and a window");
    if (o.childAim && !o.script) throw OptionsError("--child-aim needs a --script to play");
    if (o.monkey && o.script)
        throw OptionsError("--monkey plays instead of a --script, not with one");
    return o;
}

std::optional<Options> parseCommandLine(int argc, char** argv) {
    try {
        return parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::cerr << "cookie-cottage: " << e.what() << '\n';
        return std::nullopt;
    }
}

std::string usage() {
    return R"(Usage: cookie-cottage [options]

  --headless           run without a window or a sound device, 1/60 s a frame
                       (see --fps), as fast as the machine allows
  --scene NAME|INDEX   start at this scene (a build-list name or index, or a
                       scene file ending in .json) instead of the splash
  --script FILE        drive the pointer from a script (see below)
  --monkey SEED N      play N random gestures from the seed instead of a script,
                       many of them aimed at what can be dragged or tapped now
                       (each logged as "monkey: ..."; tools/monkey runs it)
  --log FILE           copy every log line to FILE
  --seconds S          stop after S seconds of game time
  --analytics-events FILE
                       write the analytics events the game collects to FILE
                       (JSON lines); nothing is sent anywhere
  --fps N              frames a second (15 to 240, default 60): headless and
                       scripted frames are 1/N s of game time each, and a
                       window shows at most N a second
  --window WxH         window size (default 1200x800); with --headless the
                       screen's size (default 1500x1000)
  --fullscreen         start in fullscreen (F11 or Alt+Enter toggles; the
                       choice is remembered)
  --mute               no sound (no sound device is opened)
  --verbose            every log line on the terminal when playing in a window
                       (a window shows only errors; --headless and scripts
                       show every line)
  --debug              F1 in a window shows and hides the debug overlay (frame
                       rate, textures, colliders); without it F1 does nothing
  --print-input        with --script in a window: print the script's pointer and
                       back key ("input: down X Y", "move X Y", "up", "back down",
                       "back up", window pixels) for a driver to make real, and
                       take the window's real events (tools/window-playthrough)
  --offline            play as a device without a network does (the loading
                       screen's plain caption, no downloads); otherwise a
                       window asks the system and --headless counts as online
  --fresh              start with nothing remembered (the sound switches, the
                       fullscreen choice, the stage reached) and write nothing
  --child-aim MM       with --script: play as a young child's hand does, each drag
                       that an `until` follows let go off its point by a Gaussian
                       of sigma MM millimetres (on a 6.1-inch phone held sideways;
                       at most 30), and tried again when the until runs out, up to
                       4 tries, then once exactly; prints the try that took each
                       drop ("child: SCRIPT:LINE DRAG: taken on try N")
  --seed N             the seed of the game's dice (the parent gate's questions)
                       and of --child-aim's hand (default 1); without it the
                       dice are seeded from the system at each launch
  --data DIR           where scenes/ and assets/ are (default: found at run time)
  --version            the version of the game
  --help               this text

Script: one command per line, # starts a comment. TARGET is @Name (the centre
of the active object with that name; @"Two Words" for names with spaces) or
X,Y (world coordinates). @AdClose and @AdSkip are the full-screen ad's
buttons, wherever the screen's shape puts them.
  wait S                 run S seconds of game time
  tap TARGET             pointer down at TARGET, up on the next frame
  press TARGET           pointer down at TARGET
  move TARGET [S]        move the held pointer to TARGET over S seconds (0.3)
  release                pointer up where it is
  drag A B [S]           press at A, move to B over S seconds (0.5), release
  scrub TARGET DX DY S   hold at TARGET, move back and forth by up to DX, DY for S s
  key back               the back key, held for one frame
  until "LINE" [S]       run until a line equal to LINE is logged (fail after S s, 30)
  expect "LINE"          fail unless such a line was logged since the script began
  audio GROUP on|off     fail unless the player's switch of GROUP (music, sounds) is so
  screenshot FILE        write the current frame as a PNG

A failing command stops the run with `script:LINE: what failed` on stderr and
exit status 1; a script that runs to its end exits 0.
)";
}

}  // namespace cc
