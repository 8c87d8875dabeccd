// Sounds of the front end: the button click, the menu's looping music, the intro's music
// and the ending's music (the ending video's sound track, see tools/media.sh).
#include <cmath>

#include "generator.hpp"
#include "synth.hpp"

namespace artgen {
namespace {

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, float(semitonesFromA4) / 12.0f);
}

// A slow progression of chords with a plucked melody; `beats` of `beat` seconds.
Sound Music(const int* chords, int chordCount, const int* melody, int melodyCount, float beat,
            int beatsPerChord, float gain) {
    const float length = beat * float(beatsPerChord * chordCount);
    Sound s(length);
    const Envelope pad{0.25f, 0.3f, 0.7f, 0.35f};
    const Envelope pluck{0.004f, 0.35f, 0.15f, 0.15f};
    for (int c = 0; c < chordCount; ++c) {
        const float start = float(c * beatsPerChord) * beat, len = float(beatsPerChord) * beat;
        const int root = chords[c];
        for (int interval : {0, 4, 7})
            s.Tone(start, len, Note(root + interval - 12), 0.12f, Wave::Triangle, pad);
        s.Tone(start, len, Note(root - 24), 0.18f, Wave::Sine, pad);
    }
    for (int m = 0; m < melodyCount; ++m)
        if (melody[m] > -99)
            s.Tone(float(m) * beat, beat * 0.9f, Note(melody[m]), 0.16f, Wave::Square, pluck);
    s.Normalise(gain);
    return s;
}

bool MenuSounds(const std::filesystem::path& out) {
    Sound click(0.09f);
    click.Tone(0, 0.06f, 1200, 0.5f, Wave::Sine, {0.001f, 0.05f, 0.0f, 0.01f}, 0.6f);
    click.Noise(0, 0.03f, 0.3f, {0.001f, 0.02f, 0.0f, 0.005f}, 5000);
    click.Normalise(0.6f);

    // A minor, F, C, G: 16 beats of 0.5 s (8 s), looped by the menu.
    const int menuChords[] = {0, -4, 3, -2};
    const int menuMelody[] = {12, -99, 7, 10, 12, -99, 15, 12, 8, -99, 7, 5, 3, -99, 5, 7};
    Sound menu = Music(menuChords, 4, menuMelody, 16, 0.5f, 4, 0.45f);

    // 12 s, looped under the whole intro.
    const int introChords[] = {0, 3, -4, -5};
    const int introMelody[] = {12, -99, -99, 10, 7, -99, -99, -99, 8, -99, 7, -99, 5, -99, -99, -99};
    Sound intro = Music(introChords, 4, introMelody, 16, 0.75f, 4, 0.4f);

    const int endingChords[] = {-4, -2, 0, 0};
    const int endingMelody[] = {8, 10, 12, -99, 15, -99, 12, -99, 10, 12, 15, -99, 19, -99, -99, -99};
    Sound ending = Music(endingChords, 4, endingMelody, 16, 0.5f, 4, 0.5f);

    return SaveWav(click.samples, kSampleRate, out / "sounds/menu/click.wav") &&
           SaveWav(menu.samples, kSampleRate, out / "sounds/menu/music.wav") &&
           SaveWav(intro.samples, kSampleRate, out / "sounds/intro/music.wav") &&
           SaveWav(ending.samples, kSampleRate, out / "video-frames/ending.wav");
}

} // namespace
} // namespace artgen

RG_GENERATOR("menu sounds", artgen::MenuSounds);
