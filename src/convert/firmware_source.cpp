/*
 * Generates the C texts of a firmware: the data header, an Arduino sketch or an AVR main.c, and a
 * makefile. The data header carries the stream and its figures as macros, and the program text
 * reads them, so both must come from the same frames and name. Sketch and main.c differ only in
 * their includes, pin set-up and three small SPI functions; the rest comes from DisplayCode.
 * Wiring choices become 0 or 1 macros that the generated code tests with #if, so only the branch
 * in use is compiled.
 */
#include "convert/firmware_source.hpp"

#include "convert/c_header_parts.hpp"

#include <cctype>

namespace lum {
namespace {

std::string CommentText(std::string text)
{
    for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at))
        text.replace(at, 2, "* /");
    // A line break would split the heading, which is laid out to hold the description on one line.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string Upper(const std::string& name)
{
    std::string upper = name;
    // std::toupper is undefined for negative values, hence the cast to unsigned char first.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// Pads the line to 32 characters so that the comments align: "#define STEP_MS 100" has 19
// characters and gets 13 spaces. A longer line still gets one space, and an empty comment leaves
// the line bare.
std::string Define(const std::string& name, long value, const std::string& comment)
{
    std::string line = "#define " + name + " " + std::to_string(value);
    if (!comment.empty())
        line += std::string(line.size() < 32 ? 32 - line.size() : 1, ' ') + "/* " + comment + " */";
    return line + "\n";
}

std::string Heading(const FirmwareFrames& frames, const std::string& file)
{
    return "/* " + file + ": " + CommentText(frames.description) + " auf " + std::to_string(frames.modules)
           + (frames.modules == 1 ? " MAX7219-Modul" : " MAX7219-Modulen") + " mit 8 x 8 Punkten.\n"
           + " * Geschrieben von LUM. */\n";
}

// DisplayCode tests the first four macros with #if, where an undefined name silently counts as 0.
// This block must therefore stand before that code, and the macro names must match it exactly.
std::string WiringDefines(const FirmwareTarget& target)
{
    const ModuleWiring& wiring = target.wiring;
    std::string out = "/* Die Verdrahtung der Module. */\n";
    out += Define("DIGITS_ARE_ROWS", wiring.lines == DigitLines::Rows ? 1 : 0,
                  "0: Digit c+1 = Spalte c von links, Bit 0 unten; 1: Digit r+1 = Zeile r von oben, Bit 7 links");
    out += Define("MIRROR_LEFT_RIGHT", wiring.mirroredLeftRight ? 1 : 0, "1: links und rechts vertauscht");
    out += Define("MIRROR_TOP_BOTTOM", wiring.mirroredTopBottom ? 1 : 0, "1: oben und unten vertauscht");
    out += Define("MODULE1_AT_RIGHT", wiring.chainStart == ChainStart::Right ? 1 : 0,
                  "1: Modul 1 (an DIN des Controllers) steht rechts");
    out += Define("INTENSITY", wiring.intensity, "Helligkeit 0 ... 15");
    return out;
}

// With more than one step, timer 1 counts milliseconds and the controller sleeps between steps.
std::string TimerCode()
{
    // At 16 MHz the compare value is 16000000 / 8 / 1000 - 1 = 1999, so 2000 ticks of half a
    // microsecond make one millisecond. elapsed_ms has two bytes, which an 8-bit controller reads
    // one at a time, so the comparison runs with interrupts off. The signed difference survives
    // the wrap: with due 5 and elapsed_ms 65530 it is -11, and the wait goes on. This holds while
    // due is less than 32768 ms ahead.
    return R"(
#if STEP_COUNT > 1
/* Der Zeitgeber 1 zählt Millisekunden; die Schritte richten sich nach ihm, nicht nach
 * der Dauer des Sendens. */
static volatile uint16_t elapsed_ms;

ISR(TIMER1_COMPA_vect) { ++elapsed_ms; }

static void start_timer(void)
{
    TCCR1A = 0;
    TCCR1B = (1 << WGM12) | (1 << CS11); /* CTC, Takt / 8 */
    OCR1A = F_CPU / 8 / 1000 - 1;        /* ein Vergleich je Millisekunde */
    TCNT1 = 0;
    TIMSK1 = 1 << OCIE1A;
    sei();
}

/* Schläft, bis der Zeitgeber die Millisekunde due erreicht (über den Überlauf hinweg). */
static void sleep_until(uint16_t due)
{
    set_sleep_mode(SLEEP_MODE_IDLE);
    for (;;) {
        cli();
        if ((int16_t)(elapsed_ms - due) >= 0) {
            sei();
            return;
        }
        sleep_enable();
        sei(); /* der Befehl nach sei läuft vor jedem Interrupt: kein Wecken geht verloren */
        sleep_cpu();
        sleep_disable();
    }
}
#endif
)";
}

// The columns on show, read from the data array called name.
std::string FrameCode(const std::string& name)
{
    // load_frame is the counterpart of FirmwareFrames::frame() and must follow the same rule, or
    // the preview and the modules would differ. It replaces the remainders by counters: at returns
    // to first after each pattern and to 0 at the end of the stream. That needs first to be below
    // STREAM_LENGTH. The array lies in flash, so it is read with pgm_read_byte. With four modules
    // and module 1 on the right, chain position 0 maps to place 3.
    return R"(
/* Die Spalten, die der Streifen im Augenblick zeigt, links beginnend. */
static uint8_t frame[8 * MODULE_COUNT];

/* Liest das Bild, das bei Spalte first der Daten beginnt. */
static void load_frame(uint16_t first)
{
    uint16_t at = first;
    uint8_t in_pattern = 0;
    uint8_t i;
    for (i = 0; i < 8 * MODULE_COUNT; ++i) {
        frame[i] = pgm_read_byte(&)"
           + name + R"([at]);
        if (++in_pattern == PATTERN_COLUMNS) {
            in_pattern = 0;
            at = first;
        } else if (++at == STREAM_LENGTH) {
            at = 0;
        }
    }
}

/* Wo Modul chain_position der Kette (0 = Modul 1) auf dem Streifen steht, 0 = links. */
static uint8_t strip_place(uint8_t chain_position)
{
#if MODULE1_AT_RIGHT
    return MODULE_COUNT - 1 - chain_position;
#else
    return chain_position;
#endif
}
)";
}

// The value of each digit register for the wiring and mirroring chosen.
std::string DigitCode()
{
    // In column wiring a digit is one column byte, and mirroring top to bottom reverses its bits,
    // 0x80 becoming 0x01. In row wiring each digit gathers one dot from all eight columns: digit 0
    // tests 0x80, the top dot, and column 0 sets bit 7 of the result. reverse_bits has the same
    // condition as its one call, since an unused static function would draw a warning under the
    // makefile's -Wall.
    return R"(
#if MIRROR_TOP_BOTTOM && !DIGITS_ARE_ROWS
static uint8_t reverse_bits(uint8_t b)
{
    uint8_t r = 0;
    uint8_t i;
    for (i = 0; i < 8; ++i) {
        r = (uint8_t)((r << 1) | (b & 1));
        b >>= 1;
    }
    return r;
}
#endif

/* Der Wert für das Digit-Register digit + 1 des Moduls an Stelle place. */
static uint8_t digit_value(uint8_t place, uint8_t digit)
{
    const uint8_t *columns = &frame[8 * place];
#if DIGITS_ARE_ROWS
    uint8_t value = 0;
    uint8_t x;
#if MIRROR_TOP_BOTTOM
    const uint8_t row = 7 - digit; /* Zeile von oben */
#else
    const uint8_t row = digit;
#endif
    for (x = 0; x < 8; ++x) {
        if (columns[x] & (0x80 >> row)) {
#if MIRROR_LEFT_RIGHT
            value |= (uint8_t)(1 << x);
#else
            value |= (uint8_t)(0x80 >> x);
#endif
        }
    }
    return value;
#else
#if MIRROR_LEFT_RIGHT
    const uint8_t column = columns[7 - digit];
#else
    const uint8_t column = columns[digit];
#endif
#if MIRROR_TOP_BOTTOM
    return reverse_bits(column);
#else
    return column;
#endif
#endif
}
)";
}

// Sending to the chain: the start-up and a whole frame.
std::string ChainCode()
{
    // Each LOAD edge must follow one two-byte word per module, otherwise words end up in the wrong
    // modules. send_to_all can ignore the order because the words are equal; show_frame cannot and
    // counts m down. The loop tests m before decrementing, so the unsigned counter still handles 0
    // and then stops. For four modules a frame is 8 * 4 * 2 = 64 bytes.
    return R"(
/* Dasselbe Register mit demselben Wert in jedem Modul. */
static void send_to_all(uint8_t reg, uint8_t value)
{
    uint8_t m;
    chip_select(0);
    for (m = 0; m < MODULE_COUNT; ++m) {
        spi_send(reg);
        spi_send(value);
    }
    chip_select(1); /* die steigende Flanke an LOAD übernimmt die Wörter */
}

static void start_modules(void)
{
    uint8_t digit;
    send_to_all(0x0F, 0);         /* Displaytest aus */
    send_to_all(0x09, 0);         /* keine Decodierung: jedes Bit ein Punkt */
    send_to_all(0x0B, 7);         /* alle acht Digits anzeigen */
    send_to_all(0x0A, INTENSITY); /* Helligkeit */
    send_to_all(0x0C, 1);         /* Normalbetrieb statt Abschaltung */
    for (digit = 1; digit <= 8; ++digit)
        send_to_all(digit, 0);    /* alle Punkte aus */
}

/* Schickt das ganze Bild: je Digit ein Wort an jedes Modul. Das zuerst gesendete Wort
 * wandert bis ins letzte Modul der Kette, also kommt Modul 1 zuletzt. */
static void show_frame(void)
{
    uint8_t digit;
    uint8_t m;
    for (digit = 0; digit < 8; ++digit) {
        chip_select(0);
        for (m = MODULE_COUNT; m-- > 0;) {
            spi_send((uint8_t)(digit + 1));
            spi_send(digit_value(strip_place(m), digit));
        }
        chip_select(1);
    }
}
)";
}

// The steps one after the other, or a standing picture once.
std::string RunCode()
{
    // first is kept as a running sum, equal to step * STEP_COLUMNS, and goes back to 0 together
    // with step. due grows by STEP_MS from the previous due time, not from the present: at 100 ms
    // the steps end at 100, 200 and 300 however long sending takes. Both branches loop forever, so
    // run never returns.
    return R"(
/* Zeigt die Schritte einen nach dem anderen, jeden STEP_MS lang, und beginnt dann von vorn;
 * ein stehendes Bild wird einmal gesendet. */
static void run(void)
{
#if STEP_COUNT > 1
    uint16_t first = 0;
    uint16_t step = 0;
    uint16_t due;
    start_timer();
    due = elapsed_ms;
    for (;;) {
        load_frame(first);
        show_frame();
        due += STEP_MS; /* vom Beginn des Schritts an gezählt: die Sendezeit verschiebt nichts */
        sleep_until(due);
        if (++step == STEP_COUNT) {
            step = 0;
            first = 0;
        } else {
            first += STEP_COLUMNS;
        }
    }
#else
    load_frame(0);
    show_frame();
    set_sleep_mode(SLEEP_MODE_IDLE);
    for (;;)
        sleep_mode(); /* das Bild steht: nichts mehr zu tun */
#endif
}
)";
}

// The part both forms share: the timer, the frame from the data, the digits of each
// module and the start-up of the chain. Each form defines spi_begin, chip_select and
// spi_send before it.
std::string DisplayCode(const std::string& name)
{
    // C needs each function declared before its use, which fixes this order: show_frame calls
    // digit_value and strip_place, digit_value reads frame, and run calls into all the parts
    // before it.
    return TimerCode() + FrameCode(name) + DigitCode() + ChainCode() + RunCode();
}

std::string Includes(const std::string& name)
{
    // The data header defines MODULE_COUNT, STEP_COUNT and the other figures, so it has to be
    // included ahead of the display code that tests them.
    return "#include <avr/interrupt.h>\n#include <avr/io.h>\n#include <avr/pgmspace.h>\n#include <avr/sleep.h>\n"
           "#include <stdint.h>\n\n#include \""
           + DataHeaderName(name) + "\"\n\n";
}

} // namespace

// The heading, the #include line and the makefile rule all take the file name from here, so they
// cannot drift apart.
std::string DataHeaderName(const std::string& name) { return name + "_daten.h"; }

std::string WriteDataHeader(const FirmwareFrames& frames, const std::string& name)
{
    // For the name lum_modul the guard is LUM_MODUL_DATEN_H.
    const std::string guard = Upper(name) + "_DATEN_H";
    std::string out = Heading(frames, DataHeaderName(name));
    out += "\n/* Je Spalte ein Byte, Bit 0 der untere Punkt, Bit 7 der obere. Im Schritt s zeigt die\n"
           " * Spalte i des Streifens (0 = links) das Byte\n"
           " *   "
           + name + "[(s * STEP_COLUMNS + i % PATTERN_COLUMNS) % STREAM_LENGTH]. */\n";
    out += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <avr/pgmspace.h>\n#include <stdint.h>\n\n";
    out += Define("MODULE_COUNT", frames.modules, "Module in der Kette");
    out += Define("STREAM_LENGTH", static_cast<long>(frames.stream.size()), "Spalten in den Daten");
    out += Define("PATTERN_COLUMNS", static_cast<long>(frames.patternColumns),
                  "Spalten, die sich in einem Bild wiederholen");
    out += Define("STEP_COLUMNS", static_cast<long>(frames.stepWidth), "Spalten weiter je Schritt");
    out += Define("STEP_COUNT", static_cast<long>(frames.stepCount), "Schritte, bis alles von vorn beginnt");
    // 0 for a standing picture; the generated code reads STEP_MS only when STEP_COUNT is above 1.
    out += Define("STEP_MS", frames.stepCount > 1 ? frames.stepMilliseconds : 0, "Millisekunden je Schritt");
    out += "\nstatic const uint8_t " + name + "[STREAM_LENGTH] PROGMEM = {\n";
    // Eight columns, one character's width, to a line, followed by the index of the first. A
    // stream of 20 columns gives lines at 0, 8 and 16, the last with four bytes. C allows the
    // comma after the final value.
    for (std::size_t at = 0; at < frames.stream.size(); at += 8) {
        out += "   ";
        for (std::size_t column = at; column < frames.stream.size() && column < at + 8; ++column)
            out += " " + CHexByte(frames.stream[column]) + ",";
        out += " /* " + std::to_string(at) + " */\n";
    }
    out += "};\n\n#endif\n";
    return out;
}

std::string WriteSketch(const FirmwareFrames& frames, const FirmwareTarget& target)
{
    std::string out = Heading(frames, target.name + ".ino");
    out += "#include <SPI.h>\n" + Includes(target.name);
    out += WiringDefines(target);
    out += Define("CS_PIN", target.wiring.arduinoCsPin, "LOAD/CS der Module; DIN an MOSI, CLK an SCK");
    // These three functions are the interface DisplayCode builds on; WriteAvrMain defines the same
    // names and signatures on bare registers.
    out += R"(
static void spi_begin(void)
{
    digitalWrite(CS_PIN, HIGH); /* erst hoch, dann Ausgang: keine Flanke an LOAD */
    pinMode(CS_PIN, OUTPUT);
    SPI.begin();
    SPI.beginTransaction(SPISettings(8000000, MSBFIRST, SPI_MODE0));
}

static void chip_select(uint8_t high) { digitalWrite(CS_PIN, high ? HIGH : LOW); }

static void spi_send(uint8_t value) { SPI.transfer(value); }
)";
    out += DisplayCode(target.name);
    // setup must open the SPI before start_modules sends its first word. loop is entered once, as
    // run does not return.
    out += R"(
void setup()
{
    spi_begin();
    start_modules();
}

void loop() { run(); }
)";
    return out;
}

std::string WriteAvrMain(const FirmwareFrames& frames, const FirmwareTarget& target, const AvrController& controller)
{
    const std::string port(1, target.wiring.csPort);
    const std::string spiPort(1, controller.spiPort);
    std::string out = Heading(frames, "main.c");
    // The makefile passes F_CPU on the command line, so the #ifndef avoids a redefinition, while
    // main.c still compiles without it. It stands first because the timer code computes with it.
    out += "#ifndef F_CPU\n#define F_CPU " + std::to_string(target.clockHz) + "UL\n#endif\n\n";
    out += Includes(target.name);
    out += WiringDefines(target);
    out += "\n/* LOAD/CS der Module an P" + port + std::to_string(target.wiring.csBit)
           + "; DIN an MOSI, CLK an SCK der Hardware-SPI. */\n";
    out += "#define CS_DDR DDR" + port + "\n#define CS_PORT PORT" + port + "\n";
    out += Define("CS_BIT", target.wiring.csBit, "");
    out += "\n/* Die SPI-Anschlüsse des " + std::string(controller.label) + ". */\n";
    out += "#define SPI_DDR DDR" + spiPort + "\n";
    out += Define("SPI_SS", controller.ssBit, "als Ausgang, sonst fiele die SPI in den Slave-Betrieb");
    out += Define("SPI_MOSI", controller.mosiBit, "");
    out += Define("SPI_SCK", controller.sckBit, "");
    // The direction bits are set before SPCR: with SS still an input, a low level there would
    // clear the master bit. spi_send waits for SPIF, so chip_select(1) cannot raise LOAD before
    // the last bit is out. The flag needs no explicit clearing: reading SPSR and then writing SPDR
    // for the next byte resets it.
    out += R"(
static void spi_begin(void)
{
    /* LOAD zuerst: erst hoch, dann Ausgang, so sieht es keine Flanke (auch wenn es SS ist) */
    CS_PORT |= 1 << CS_BIT;
    CS_DDR |= 1 << CS_BIT;
    SPI_DDR |= (1 << SPI_SS) | (1 << SPI_MOSI) | (1 << SPI_SCK);
    SPCR = (1 << SPE) | (1 << MSTR); /* Master, höchstes Bit zuerst, Modus 0 */
    SPSR = 1 << SPI2X;               /* SPI-Takt = F_CPU / 2 */
}

static void chip_select(uint8_t high)
{
    if (high)
        CS_PORT |= 1 << CS_BIT;
    else
        CS_PORT &= (uint8_t)~(1 << CS_BIT);
}

static void spi_send(uint8_t value)
{
    SPDR = value;
    while (!(SPSR & (1 << SPIF))) {
    }
}
)";
    out += DisplayCode(target.name);
    out += R"(
int main(void)
{
    spi_begin();
    start_modules();
    run();
    return 0;
}
)";
    return out;
}

// Recipe lines must begin with a tab, hence the \t. The $(...), $@ and $< are left for make to
// expand.
std::string WriteAvrMakefile(const FirmwareTarget& target, const AvrController& controller)
{
    const std::string& name = target.name;
    std::string out = "# " + name
                      + ": Firmware für MAX7219-Module, geschrieben von LUM.\n"
                        "#   make          baut "
                      + name
                      + ".hex\n"
                        "#   make size     zeigt, wie viel Flash und RAM sie braucht\n"
                        "#   make flash    schreibt sie mit avrdude in den Controller\n\n";
    out += "MCU = " + std::string(controller.name) + "\n";
    out += "F_CPU = " + std::to_string(target.clockHz) + "UL\n";
    // Plain make variables, so they can be set per call, as in "make flash PORT=/dev/ttyACM0".
    out += "PROGRAMMER = arduino\nPORT = /dev/ttyUSB0\nBAUD = 115200\n\n";
    out += "CC = avr-gcc\nCFLAGS = -mmcu=$(MCU) -DF_CPU=$(F_CPU) -Os -std=gnu11 -Wall -Wextra\n\n";
    out += "all: " + name + ".hex\n\n";
    // The data header is a prerequisite so that new data triggers a rebuild; the recipe names
    // main.c alone because the header comes in through its #include.
    out += name + ".elf: main.c " + DataHeaderName(name) + "\n\t$(CC) $(CFLAGS) -o $@ main.c\n\n";
    out += name + ".hex: " + name + ".elf\n\tavr-objcopy -O ihex -R .eeprom $< $@\n\n";
    out += "size: " + name + ".elf\n\tavr-size $<\n\n";
    out += "flash: " + name + ".hex\n\tavrdude -p $(MCU) -c $(PROGRAMMER) -P $(PORT) -b $(BAUD) -U flash:w:$<:i\n\n";
    // Without .PHONY, a file called size or clean in the folder would keep that target from
    // running.
    out += "clean:\n\trm -f " + name + ".elf " + name + ".hex\n\n.PHONY: all size flash clean\n";
    return out;
}

} // namespace lum
