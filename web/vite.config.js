// The page is served by `mervik serve` from one folder; every asset is bundled into it and
// referenced relative to the page, nothing is fetched from elsewhere.
import { defineConfig } from 'vite';

export default defineConfig({
  base: './',
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 1024,
  },
  server: {
    // `npm run dev` forwards the API to a `mervik serve` on its default port.
    proxy: { '/api': 'http://127.0.0.1:8080' },
  },
});
