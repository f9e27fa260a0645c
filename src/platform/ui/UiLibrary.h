#pragma once
// Registers the UI module's component types (Canvas, RectTransform, Text,
// Image, Slider, Button). Safe to call more than once.
namespace fl {
void registerUiLibrary();
}
