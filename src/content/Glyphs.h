/*
 * Declares the emblem functions, which draw straight into the cairo context they are given and
 * return nothing. Most paint finished artwork; SuitPath only adds an outline for the caller to
 * use.
 */
#pragma once

#include <cairo.h>

#include <cstdint>

#include "content/Paint.h"

// Coloured vector emblems drawn centred on (cx, cy) and fitting a square of side `size`. Cards,
// overlays and interface icons share them so that one object always looks the same.
namespace nebrix::content::glyphs {

// SuitPath has one case per value and no default, so a new suit needs its own outline there or
// nothing is drawn.
enum class Suit { Spade, Club, Diamond, Heart };

void SuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size);
void SuitShape(cairo_t* cr, Suit suit, double cx, double cy, double size);

void Padlock(cairo_t* cr, double cx, double cy, double size, bool open = false);
void ChainLink(cairo_t* cr, double cx, double cy, double length, double angle, paint::Rgba c);
void Chain(cairo_t* cr, double x0, double y0, double x1, double y1, double linkLength,
           paint::Rgba c);
void Bomb(cairo_t* cr, double cx, double cy, double size);
void Arrow(cairo_t* cr, double cx, double cy, double size, bool up, paint::Rgba c);
void Skull(cairo_t* cr, double cx, double cy, double size, paint::Rgba c);
void Eye(cairo_t* cr, double cx, double cy, double size);
void Rocket(cairo_t* cr, double cx, double cy, double size);
// The seed affects only the scattered specks; arms, ring and disc stay the same.
void BlackHole(cairo_t* cr, double cx, double cy, double size, uint32_t seed);
void Coin(cairo_t* cr, double cx, double cy, double size);
void Gem(cairo_t* cr, double cx, double cy, double size);
void GoldStar(cairo_t* cr, double cx, double cy, double size, bool filled);
void RainbowStar(cairo_t* cr, double cx, double cy, double size);
// Takes a radius, not a side length. Rings reach about 1.73 radii from the centre, so leave room
// for them.
void Planet(cairo_t* cr, double cx, double cy, double radius, paint::Rgba base, paint::Rgba accent,
            uint32_t seed, bool rings, double ringTilt = -0.35);
void TwinPlanets(cairo_t* cr, double cx, double cy, double size, paint::Rgba a, paint::Rgba b);
void StopSign(cairo_t* cr, double cx, double cy, double size);
void Sparkle(cairo_t* cr, double cx, double cy, double size, paint::Rgba c);

}  // namespace nebrix::content::glyphs
