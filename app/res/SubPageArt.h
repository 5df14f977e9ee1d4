// Background of the subwoofer page, in the Chinese or the English interface:
// the legends of its volume, phase, delay, limiter and crossover controls
// stand beside the controls they name.
#pragma once

#include <QPixmap>

struct ModelProfile;

QPixmap SubPageBackground(const ModelProfile& profile, bool english);
