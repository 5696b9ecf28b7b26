// Settings of the map pages.
//
// tileUrl: the URL template of a tile server of your own, for example
//   "http://tiles.example.org/{z}/{x}/{y}.png" or "file:///srv/tiles/{z}/{x}/{y}.png".
//   Empty (the default): no tiles are fetched; the map shows its coordinate grid only.
// satelliteTileUrl: tiles for the satellite mode; empty: the same as tileUrl.
// tileMaxNativeZoom: the highest zoom level the server has tiles for.
// attribution: a short plain text shown in the corner when tiles are drawn.
var quorvelMapSettings = {
    tileUrl: "",
    satelliteTileUrl: "",
    tileMaxNativeZoom: 19,
    attribution: ""
};
