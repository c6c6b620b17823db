// The canvas's backing store: SDL sizes it at the page's size times this
// ratio. The browser's own ratio, capped so that the canvas holds at most as
// many pixels as the art's 1500 x 1000 design: filling pixels is what a
// frame costs in a software renderer (a phone at ratio 3 drew half as many
// frames), and the art, drawn from SVG at the canvas's size, stays sharp
// there; the browser scales the canvas up to the screen. Never below 1, so
// no page pixel is shared.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var kDesignPixels = 1500 * 1000;
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
    var canvas = Module['canvas'];
    var box = canvas && canvas.getBoundingClientRect ? canvas.getBoundingClientRect() : null;
    var w = box && box.width > 0 ? box.width : window.innerWidth;
    var h = box && box.height > 0 ? box.height : window.innerHeight;
    if (!(w > 0 && h > 0)) return ratio;
    return Math.max(1, Math.min(ratio, Math.sqrt(kDesignPixels / (w * h))));
  },
});
