#pragma once
// A text kept on one line inside a width, for a text from outside whose length nobody chose
// (a heading a server sends): its size steps down to a floor; what still does not fit there
// is cut at the end, between two characters, with an ellipsis in place of the rest. Line
// breaks become spaces.
namespace engine {

class Text;

// Steps of `step` from the text's size down to `floor`.
void fitOnOneLine(Text& text, double maxWidth, double floor, double step = 1);

}  // namespace engine
