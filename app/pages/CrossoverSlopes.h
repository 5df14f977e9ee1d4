// The subwoofer crossover as the response graph shows it: a low-pass and a
// high-pass slope, summed in dB into the graph's points. Display only; the unit
// gets each filter as a type and a frequency index.
#pragma once

class CVxDATA;

// The four crossover inputs of the response graph. The defaults are the
// values of a page without crossover (both types 0): every term is 0.
struct CrossoverInputs {
    int lpF = 394;  // low-pass frequency index
    int lpT = 0;    // low-pass filter type
    int hpF = 0;    // high-pass frequency index
    int hpT = 0;    // high-pass filter type
};

// What every page but the subwoofer page passes.
inline constexpr CrossoverInputs kNoCrossover{};

enum : int {
    CROSSOVER_POINTS = 395
};

// The crossover inputs of an equaliser channel's graph: the subwoofer's
// crossover settings for EQ_SUB, kNoCrossover for every other channel.
CrossoverInputs CrossoverInputsOf(const CVxDATA& data, int eqChannel);

// Adds the low-pass and high-pass terms to `r[0..394]` (graph point j stands
// for frequency index j). Indexes outside 0..394 are limited to it; types
// outside 0..28 draw nothing.
void AddCrossoverSlopes(double* r, const CrossoverInputs& x);
