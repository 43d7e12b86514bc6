/*
 * FramesTexts copies the frames window's labels and its six style names, in FrameStyleIndex order,
 * from language lines.
 */
#include "settings/frames_window_texts.h"

namespace ol {

FramesWindowTexts FramesTexts(const LanguageTable& t) {
  FramesWindowTexts x;
  x.caption = t.line(115);
  x.frameStyle = t.line(116);
  x.fillColor = t.line(117);
  x.lineColor = t.line(118);
  x.marginSize = t.line(119);
  x.panelSpacing = t.line(120);
  x.styles = {t.line(121), t.line(122), t.line(123), t.line(124), t.line(125), t.line(232)};
  return x;
}

}  // namespace ol
