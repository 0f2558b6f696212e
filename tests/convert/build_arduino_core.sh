#!/bin/sh
# Compiles the Arduino core and its SPI library for an Arduino Uno the way arduino-builder
# does (the flags of the core's platform.txt), into OUT/core.a and OUT/SPI.o, so that the
# tests only compile and link the sketch beside them.
#   build_arduino_core.sh AVR_DIR OUT
set -eu
avr=$1
out=$2
mkdir -p "$out/objects"
defs="-mmcu=atmega328p -DF_CPU=16000000L -DARDUINO=10819 -DARDUINO_AVR_UNO -DARDUINO_ARCH_AVR"
inc="-I$avr/cores/arduino -I$avr/variants/standard -I$avr/libraries/SPI/src"
cflags="-c -g -Os -w -std=gnu11 -ffunction-sections -fdata-sections -MMD -flto -fno-fat-lto-objects"
# avr-gcc 5's <float.h> gives DECIMAL_DIG to C only; WString.cpp needs it in C++ too.
cxxflags="-DDECIMAL_DIG=__DECIMAL_DIG__ -c -g -Os -w -std=gnu++11 -fpermissive -fno-exceptions -ffunction-sections -fdata-sections -fno-threadsafe-statics -Wno-error=narrowing -MMD -flto"
pids=""
for source in "$avr"/cores/arduino/*.c "$avr"/cores/arduino/*.cpp "$avr"/cores/arduino/*.S; do
    object="$out/objects/$(basename "$source").o"
    case "$source" in
    *.c) avr-gcc $cflags $defs $inc "$source" -o "$object" & ;;
    *.cpp) avr-g++ $cxxflags $defs $inc "$source" -o "$object" & ;;
    *.S) avr-gcc -c -g -x assembler-with-cpp -flto -MMD $defs $inc "$source" -o "$object" & ;;
    esac
    pids="$pids $!"
done
avr-g++ $cxxflags $defs $inc "$avr/libraries/SPI/src/SPI.cpp" -o "$out/SPI.o" &
pids="$pids $!"
for pid in $pids; do wait "$pid"; done
rm -f "$out/core.a"
avr-gcc-ar rcs "$out/core.a" "$out"/objects/*.o
