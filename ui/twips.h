// Velmora: window layouts are defined in twips; 15 twips make one pixel at 96 dots per inch.
#pragma once

#include <QRect>

struct Twips {
    int left, top, width, height;
};

constexpr int pixels(int twips)
{
    return twips / 15;
}

constexpr QRect pixels(Twips place)
{
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}
