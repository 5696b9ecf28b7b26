/*
 * The map page's coordinate grid, drawn where no tiles show, and its scale.
 */
(function (global, core) {
    'use strict';

    var QuorvelMapPage = core.Page;
    var wrappedLng = core.wrappedLng;

    var PAGE_BUTTONS_RIGHT = 250;        // the program's page buttons cover the top left up to here

    function gridStep(pixelsPerDegree, minPixels) {
        for (var exp = -7; exp <= 2; ++exp) {
            var base = Math.pow(10, exp);
            var mantissas = [1, 2, 5];
            for (var i = 0; i < mantissas.length; ++i) {
                var step = mantissas[i] * base;
                if (step * pixelsPerDegree >= minPixels)
                    return { step: step, minor: step / (mantissas[i] === 2 ? 4 : 5),
                             decimals: Math.max(0, -Math.floor(Math.log10(step) + 1e-9)) };
            }
        }
        return { step: 90, minor: 10, decimals: 0 };
    }

    function degreeLabel(value, decimals, positive, negative) {
        var s = Math.abs(value).toFixed(decimals);
        if (Number(s) === 0)
            return '0\u00B0';
        return s + '\u00B0' + (value > 0 ? positive : negative);
    }

    // Metres and feet: the page is not told which units the program shows.
    QuorvelMapPage.prototype.createScale = function () {
        L.control.scale({ position: 'bottomleft', metric: true, imperial: true, maxWidth: 150 }).addTo(this.map);
    };

    QuorvelMapPage.prototype.createGrid = function () {
        var pane = this.map.createPane('qv-grid');
        pane.style.zIndex = 150;            // under the tiles: it shows where they are missing
        pane.style.pointerEvents = 'none';
        this.gridCanvas = L.DomUtil.create('canvas', 'qv-grid-canvas', pane);
        var self = this;
        this.map.on('move zoomend viewreset resize', function () { self.drawGrid(); });
    };

    QuorvelMapPage.prototype.drawGrid = function () {
        var map = this.map, canvas = this.gridCanvas;
        if (!canvas)
            return;
        var size = map.getSize();
        var ratio = global.devicePixelRatio || 1;
        canvas.width = Math.max(1, Math.round(size.x * ratio));
        canvas.height = Math.max(1, Math.round(size.y * ratio));
        canvas.style.width = size.x + 'px';
        canvas.style.height = size.y + 'px';
        L.DomUtil.setPosition(canvas, map.containerPointToLayerPoint([0, 0]));
        var ctx = canvas.getContext('2d');
        ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
        ctx.clearRect(0, 0, size.x, size.y);
        if (size.x < 2 || size.y < 2)
            return;

        var dark = this.mode === '1';
        var colours = dark
            ? { major: 'rgba(160,195,220,0.42)', minor: 'rgba(160,195,220,0.13)', label: '#d8e6f0', halo: '#17232c' }
            : { major: 'rgba(70,92,115,0.42)', minor: 'rgba(70,92,115,0.13)', label: '#34414f', halo: '#f3f1ea' };

        var nw = map.containerPointToLatLng([0, 0]);
        var se = map.containerPointToLatLng([size.x, size.y]);
        var west = nw.lng, east = se.lng, north = Math.min(nw.lat, 85.06), south = Math.max(se.lat, -85.06);
        var grid = gridStep(size.x / Math.max(east - west, 1e-9), 110);

        function lines(from, to, step, draw) {
            var first = Math.ceil(from / step), last = Math.floor(to / step);
            if (last - first > 400)
                return;
            for (var i = first; i <= last; ++i)
                draw(i * step, i);
        }
        function x(lng) { return map.latLngToContainerPoint([south, lng]).x; }
        function y(lat) { return map.latLngToContainerPoint([lat, west]).y; }

        ctx.lineWidth = 1;
        [['minor', grid.minor], ['major', grid.step]].forEach(function (level) {
            ctx.strokeStyle = colours[level[0]];
            ctx.beginPath();
            lines(west, east, level[1], function (lng) {
                var px = Math.round(x(lng)) + 0.5;
                ctx.moveTo(px, 0);
                ctx.lineTo(px, size.y);
            });
            lines(south, north, level[1], function (lat) {
                var py = Math.round(y(lat)) + 0.5;
                ctx.moveTo(0, py);
                ctx.lineTo(size.x, py);
            });
            ctx.stroke();
        });

        ctx.font = '11px "DejaVu Sans", Arial, sans-serif';
        ctx.lineWidth = 3;
        ctx.lineJoin = 'round';
        ctx.strokeStyle = colours.halo;
        ctx.fillStyle = colours.label;
        function label(s, px, py, align, baseline) {
            ctx.textAlign = align;
            ctx.textBaseline = baseline;
            ctx.strokeText(s, px, py);
            ctx.fillText(s, px, py);
        }
        // Longitudes along the top, latitudes along the left edge, clear of the
        // program's page buttons and rotate buttons over the top left and of the
        // page's own buttons in the bottom left corner.
        var lowestLabel = this.bottomLeftControlsTop(size.y) - 6;
        lines(west, east, grid.step, function (lng) {
            var px = x(lng);
            if (px > PAGE_BUTTONS_RIGHT && px < size.x - 150)
                label(degreeLabel(wrappedLng(lng), grid.decimals, 'E', 'W'), px + 3, 4, 'left', 'top');
        });
        lines(south, north, grid.step, function (lat) {
            var py = y(lat);
            if (py > 88 && py < lowestLabel)
                label(degreeLabel(lat, grid.decimals, 'N', 'S'), 4, py - 3, 'left', 'bottom');
        });
    };

    // Top of the buttons in the bottom left corner, in container pixels.
    // Measured once per view height and display mode: measuring lays the
    // page out, which costs more the more cameras it holds.
    QuorvelMapPage.prototype.bottomLeftControlsTop = function (height) {
        if (this.controlsTop && this.controlsTop.height === height)
            return this.controlsTop.top;
        var corner = this.map.getContainer().querySelector('.leaflet-bottom.leaflet-left');
        var first = corner && corner.firstElementChild;
        var top = first ? first.getBoundingClientRect().top - this.map.getContainer().getBoundingClientRect().top
                        : -1;
        this.controlsTop = { height: height, top: top > 0 && top < height ? top : height - 40 };
        return this.controlsTop.top;
    };

    core.gridStep = gridStep;
})(window, window.QuorvelMapCore);
